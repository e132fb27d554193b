# SPDX-License-Identifier: MIT
# Run as `cmake -DSOURCE_DIR=... -DVERSION=... -DSOVERSION=... -P CheckVersions.cmake`:
# the files that must restate the project version (Debian's changelog, the
# runtime package's name, which carries the SONAME, and CHANGELOG.md's newest
# section) agree with it.

cmake_minimum_required(VERSION 3.25)

function(ov_expect what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what} says '${actual}', the project version says '${expected}'")
  endif()
endfunction()

file(STRINGS ${SOURCE_DIR}/debian/changelog first LIMIT_COUNT 1)
string(REGEX REPLACE "^[a-z0-9.+-]+ \\(([^)-]+)(-[^)]*)?\\).*$" "\\1" deb "${first}")
ov_expect("debian/changelog" "${deb}" "${VERSION}")

file(STRINGS ${SOURCE_DIR}/debian/control runtime REGEX "^Package: liborvanbase[0-9]")
string(REGEX REPLACE "^Package: liborvanbase" "" runtime "${runtime}")
ov_expect("debian/control's runtime package" "${runtime}" "${SOVERSION}")
if(NOT EXISTS ${SOURCE_DIR}/debian/liborvanbase${SOVERSION}.install)
  message(FATAL_ERROR "debian/liborvanbase${SOVERSION}.install is missing")
endif()
file(STRINGS ${SOURCE_DIR}/debian/control dev_depends REGEX "liborvanbase[0-9.]+ \\(=")
string(REGEX REPLACE "^.*liborvanbase([0-9.]+) \\(=.*$" "\\1" dev_depends "${dev_depends}")
ov_expect("debian/control's -dev dependency" "${dev_depends}" "${SOVERSION}")

file(STRINGS ${SOURCE_DIR}/CHANGELOG.md newest REGEX "^## " LIMIT_COUNT 1)
string(REGEX REPLACE "^## \\[?([0-9.]+)\\]?.*$" "\\1" newest "${newest}")
ov_expect("CHANGELOG.md's newest section" "${newest}" "${VERSION}")
