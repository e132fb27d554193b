# Runs one compile-failure test (see CMakeLists.txt): the snippet compiles
# with OV_TRAP=0 and fails with OV_TRAP=${TRAP}.
string(REPLACE "|" ";" flags "${FLAGS}")

execute_process(COMMAND ${CXX} ${flags} -DOV_TRAP=0 ${SOURCE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the snippet does not compile without its trap:\n${out}${err}")
endif()

execute_process(COMMAND ${CXX} ${flags} -DOV_TRAP=${TRAP} ${SOURCE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "trap ${TRAP} of ${SOURCE} compiled, but it must not")
endif()
if(REGEX AND NOT "${out}${err}" MATCHES "${REGEX}")
  message(FATAL_ERROR "trap ${TRAP} failed for another reason than /${REGEX}/:\n${out}${err}")
endif()
message(STATUS "trap ${TRAP} of ${SOURCE} is refused, as it must be")
