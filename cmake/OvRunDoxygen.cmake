# Run by the docs target as `cmake -DDOXYFILE=... -DOUTPUT=... -P OvRunDoxygen.cmake`.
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
message(STATUS "docs: ${OUTPUT}/html/index.html")
