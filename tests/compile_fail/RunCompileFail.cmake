# SPDX-License-Identifier: MIT
# Runs one compile-failure test (see CMakeLists.txt): with TRAP=0 the snippet
# must compile, with any other TRAP it must not.
string(REPLACE "|" ";" flags "${FLAGS}")

execute_process(COMMAND ${CXX} ${flags} -DOV_TRAP=${TRAP} ${SOURCE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(TRAP EQUAL 0)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SOURCE} does not compile without its traps:\n${out}${err}")
  endif()
  message(STATUS "${SOURCE} compiles without its traps")
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "trap ${TRAP} of ${SOURCE} compiled, but it must not")
endif()
if(REGEX AND NOT "${out}${err}" MATCHES "${REGEX}")
  message(FATAL_ERROR "trap ${TRAP} failed for another reason than /${REGEX}/:\n${out}${err}")
endif()
message(STATUS "trap ${TRAP} of ${SOURCE} is refused, as it must be")
