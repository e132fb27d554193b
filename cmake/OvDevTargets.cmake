# SPDX-License-Identifier: MIT
# Developer targets of the top-level build:
#   docs - the API reference from the headers' comments (needs doxygen)
#   tidy - clang-tidy over the library sources (needs clang-tidy, python3 and
#          the compile_commands.json that every preset writes)

# Both tools are looked up when the target is built, not here, so that
# installing one after configuring needs no new configure run.

set(OV_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(OV_DOCS_INPUT ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/groups.dox
  ${PROJECT_SOURCE_DIR}/include ${PROJECT_BINARY_DIR}/include/OvVersion.h ${PROJECT_SOURCE_DIR}/base)
foreach(subsystem ${OV_SUBSYSTEMS})
  list(APPEND OV_DOCS_INPUT ${PROJECT_SOURCE_DIR}/${subsystem})
endforeach()
list(JOIN OV_DOCS_INPUT " " OV_DOCS_INPUT)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
add_custom_target(docs
  COMMAND ${CMAKE_COMMAND} -DDOXYFILE=${PROJECT_BINARY_DIR}/Doxyfile -DOUTPUT=${OV_DOCS_OUTPUT}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -P ${PROJECT_SOURCE_DIR}/cmake/OvRunDoxygen.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "API reference in ${OV_DOCS_OUTPUT}/html"
  VERBATIM)

# Only the library's own translation units; their headers are checked
# through HeaderFilterRegex in .clang-tidy.
string(JOIN "|" ov_tidy_dirs ${OV_SUBSYSTEMS})
set(OV_TIDY_JOBS 0 CACHE STRING "Parallel clang-tidy runs of the tidy target (0: one per core)")
add_custom_target(tidy
  COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/ov_tidy.py ${PROJECT_BINARY_DIR}
    "^${PROJECT_SOURCE_DIR}/(${ov_tidy_dirs})/[^/]*\\.cpp$" ${OV_TIDY_JOBS}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "clang-tidy over the library sources"
  VERBATIM)
