# Developer targets of the top-level build:
#   docs - the API reference from the headers' comments (needs doxygen)
#   tidy - clang-tidy over the library sources (needs clang-tidy and the
#          compile_commands.json that every preset writes)

find_package(Doxygen QUIET)
if(DOXYGEN_FOUND)
  set(OV_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
  set(OV_DOCS_INPUT "${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/base")
  foreach(subsystem ${OV_SUBSYSTEMS})
    string(APPEND OV_DOCS_INPUT " ${PROJECT_SOURCE_DIR}/${subsystem}")
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in
    ${PROJECT_BINARY_DIR}/Doxyfile @ONLY)
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_DOCS_OUTPUT}
    COMMAND Doxygen::doxygen ${PROJECT_BINARY_DIR}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "API reference in ${OV_DOCS_OUTPUT}/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "docs: doxygen not found (apt-get install doxygen)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()

find_program(OV_CLANG_TIDY NAMES clang-tidy)
find_program(OV_RUN_CLANG_TIDY NAMES run-clang-tidy)
if(OV_CLANG_TIDY AND OV_RUN_CLANG_TIDY)
  # Only the library's own translation units; their headers are checked
  # through HeaderFilterRegex in .clang-tidy.
  string(JOIN "|" ov_tidy_dirs ${OV_SUBSYSTEMS})
  set(OV_TIDY_JOBS 0 CACHE STRING "Parallel clang-tidy runs of the tidy target (0: one per core)")
  set(ov_tidy_jobs)
  if(OV_TIDY_JOBS GREATER 0)
    set(ov_tidy_jobs -j ${OV_TIDY_JOBS})
  endif()
  add_custom_target(tidy
    COMMAND ${OV_RUN_CLANG_TIDY} -quiet ${ov_tidy_jobs}
      -clang-tidy-binary ${OV_CLANG_TIDY} -p ${PROJECT_BINARY_DIR}
      "^${PROJECT_SOURCE_DIR}/(${ov_tidy_dirs})/[^/]*\\.cpp$"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "clang-tidy over the library sources"
    VERBATIM)
else()
  add_custom_target(tidy
    COMMAND ${CMAKE_COMMAND} -E echo "tidy: clang-tidy and run-clang-tidy not found (apt-get install clang-tidy)"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
