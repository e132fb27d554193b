# Run by the tidy target as `cmake -DBUILD_DIR=... -DFILES=regex [-DJOBS=n]
# -P OvRunTidy.cmake`. clang-tidy is looked up here, when the target is built.
# Prints the findings without clang-tidy's "N warnings generated." chatter,
# then one verdict line; fails when there is a finding.

find_program(OV_CLANG_TIDY NAMES clang-tidy NO_CACHE)
find_program(OV_RUN_CLANG_TIDY NAMES run-clang-tidy NO_CACHE)
if(NOT OV_CLANG_TIDY OR NOT OV_RUN_CLANG_TIDY)
  message(FATAL_ERROR "tidy: clang-tidy and run-clang-tidy not found (apt-get install clang-tidy)")
endif()
set(jobs)
if(JOBS GREATER 0)
  set(jobs -j ${JOBS})
endif()
execute_process(
  COMMAND ${OV_RUN_CLANG_TIDY} -quiet ${jobs} -clang-tidy-binary ${OV_CLANG_TIDY}
    -p ${BUILD_DIR} "${FILES}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

string(REPLACE ";" "\\;" text "${out}\n${err}")
string(REPLACE "\n" ";" lines "${text}")
set(shown)
set(findings 0)
set(files 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+ warnings? (and [0-9]+ errors? )?generated\\.?$"
     OR line MATCHES "^Suppressed [0-9]+ warnings"
     OR line MATCHES "^Use -header-filter=|^Running clang-tidy|^clang-tidy-[0-9]+ |^Enabled checks:"
     OR line STREQUAL "")
    continue()
  endif()
  string(FIND "${line}" "${OV_CLANG_TIDY} " at)
  if(at EQUAL 0 OR line MATCHES "^\\[ *[0-9]+/[0-9]+\\]")
    # the command run for one file
    math(EXPR files "${files} + 1")
    continue()
  endif()
  if(line MATCHES ": (warning|error): ")
    math(EXPR findings "${findings} + 1")
  endif()
  string(APPEND shown "${line}\n")
endforeach()
if(shown)
  message("${shown}")
endif()
if(findings GREATER 0 OR NOT rc EQUAL 0)
  if(findings EQUAL 0)
    message(FATAL_ERROR "tidy: FAILED (run-clang-tidy exit status ${rc}, see above)")
  endif()
  message(FATAL_ERROR "tidy: FAILED, ${findings} finding(s) in ${files} files")
endif()
message("tidy: clean, no findings in ${files} files")
