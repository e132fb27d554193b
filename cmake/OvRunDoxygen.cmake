# SPDX-License-Identifier: MIT
# Run by the docs target as
# `cmake -DDOXYFILE=... -DOUTPUT=... -DSOURCE_DIR=... -P OvRunDoxygen.cmake`.
# doxygen is looked up here, when the target is built, so that installing it
# after configuring is enough.

find_program(OV_DOXYGEN NAMES doxygen NO_CACHE)
if(NOT OV_DOXYGEN)
  message(FATAL_ERROR "docs: doxygen not found (apt-get install doxygen)")
endif()
# A fresh tree, so that no page of a class since removed stays behind.
file(REMOVE_RECURSE ${OUTPUT}/html)
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${OV_DOXYGEN} ${DOXYFILE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "docs: doxygen reported the warnings above")
endif()
# The main page leads to every public header's page, the generated one too.
file(GLOB headers RELATIVE ${SOURCE_DIR}/include ${SOURCE_DIR}/include/*.h ${SOURCE_DIR}/include/*.h.in)
file(READ ${OUTPUT}/html/index.html index)
foreach(header IN LISTS headers)
  string(REGEX REPLACE "\\.h(\\.in)?$" "" name ${header})
  if(NOT index MATCHES "href=\"(include_2)?${name}_8h\\.html\"")
    message(SEND_ERROR "docs: the main page has no link to ${name}.h")
    set(missing 1)
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "docs: name the headers above in README.md")
endif()
message(STATUS "docs: ${OUTPUT}/html/index.html")
