# SPDX-License-Identifier: MIT
# Runs ov-faces on 10001 segments from one point, written here, as
# `cmake -DTOOL=... -DWORK_DIR=... -P Crowd.cmake`: refused with exit status 2
# and the point named, at once rather than after a search of every pair.
file(MAKE_DIRECTORY ${WORK_DIR})
set(text "")
foreach(i RANGE 1 10001)
  string(APPEND text "0 0 ${i} 1\n")
endforeach()
file(WRITE ${WORK_DIR}/star.txt "${text}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${TOOL} ${WORK_DIR}/star.txt
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL 2 OR NOT err MATCHES "^ov-faces: more than 10000 segments end at \\(0,0\\)")
  message(FATAL_ERROR "exit status ${status}, standard error: ${err}")
endif()
