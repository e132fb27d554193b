# SPDX-License-Identifier: MIT
# Run as `cmake -DSOURCE_DIR=... -P CheckLayers.cmake`: each subsystem folder
# includes only the folders below it, in the order of the README's "Layers:"
# line (bottom first). A folder that reaches one above it, or one the line
# does not name, fails the test with the file and the include.

cmake_minimum_required(VERSION 3.25)

file(STRINGS ${SOURCE_DIR}/README.md line REGEX "^Layers, from the bottom:")
if(NOT line)
  message(FATAL_ERROR "README.md has no line \"Layers, from the bottom: ...\"")
endif()
string(REGEX MATCHALL "`[a-z]+/`" layers "${line}")
string(REPLACE "`" "" layers "${layers}")
string(REPLACE "/" "" layers "${layers}")
list(LENGTH layers count)
if(count LESS 2)
  message(FATAL_ERROR "the README's Layers line names ${count} folders")
endif()

set(faults 0)
foreach(folder IN LISTS layers)
  list(FIND layers ${folder} rank)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${include}")
      list(FIND layers ${target} target_rank)
      if(target_rank EQUAL -1)
        message(SEND_ERROR "${source}: ${include} reaches ${target}/, which the Layers line does not name")
        math(EXPR faults "${faults} + 1")
      elseif(target_rank GREATER rank)
        message(SEND_ERROR "${source}: ${include} reaches up from ${folder}/ to ${target}/")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes against the layers")
endif()
message(STATUS "layers: ${layers} (each includes only those before it)")
