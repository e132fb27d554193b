# SPDX-License-Identifier: MIT
# Driver of the install tests, run as `cmake -D STEP=... -P RunInstallTest.cmake`.
#
#   STEP=stage       install the build tree into PREFIX and check the layout
#                    and that the TOOLS installed under bin/ run
#   STEP=cmake       build and run a consumer through find_package(OrvanBase)
#   STEP=pkgconfig   build and run a consumer through pkg-config
#   STEP=subproject  configure a parent project that add_subdirectory()s the
#                    source tree and check that it gets the library only; with
#                    STATIC_CONSUMER, build the library static in it and link
#                    and run a program against it
#
# The build tree passes its compiler, flags and generator, so that a consumer
# is built the way the library was (sanitizer flags included).

cmake_minimum_required(VERSION 3.25)

function(ov_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(JOIN " " cmd ${ARGN})
    message(FATAL_ERROR "failed (${rc}): ${cmd}")
  endif()
endfunction()

# ov_check(<message> <condition>...) fails with the message unless the
# condition holds.
function(ov_check message)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${message}")
  endif()
endfunction()

# The emulator of a cross build, '|'-separated; Windows programs find the
# installed DLL through it.
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(ENV{OV_WINE_DLL_PATH} ${PREFIX}/bin)

set(inc ${PREFIX}/include/OrvanBase)
set(libdir ${PREFIX}/${LIBDIR})

if(STEP STREQUAL "stage")
  file(REMOVE_RECURSE ${PREFIX})
  set(config_args)
  if(CONFIG)
    set(config_args --config ${CONFIG})
  endif()
  ov_run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${config_args})

  # Headers only, and every header that an installed header includes by a
  # quoted name is installed beside it.
  file(GLOB_RECURSE installed RELATIVE ${inc} ${inc}/*)
  ov_check("nothing installed under ${inc}" installed)
  foreach(file IN LISTS installed)
    if(NOT file MATCHES "\\.h$")
      message(FATAL_ERROR "not a header, but installed: include/OrvanBase/${file}")
    endif()
    file(STRINGS ${inc}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(dir ${inc}/${file} DIRECTORY)
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" name "${line}")
      if(NOT EXISTS ${inc}/${name} AND NOT EXISTS ${dir}/${name})
        message(FATAL_ERROR "include/OrvanBase/${file} includes \"${name}\", which is not installed")
      endif()
    endforeach()
  endforeach()
  ov_check("OrvanBase.h is not installed" EXISTS ${inc}/OrvanBase.h)
  foreach(file IN LISTS installed)
    if(file MATCHES "(^|/)internal/")
      message(FATAL_ERROR "private header installed: include/OrvanBase/${file}")
    endif()
  endforeach()
  foreach(folder tests support examples bench cmake)
    ov_check("include/OrvanBase/${folder} should not be installed"
      NOT EXISTS ${inc}/${folder})
  endforeach()

  foreach(file cmake/OrvanBase/OrvanBaseConfig.cmake
               cmake/OrvanBase/OrvanBaseConfigVersion.cmake
               cmake/OrvanBase/OrvanBaseTargets.cmake
               pkgconfig/OrvanBase.pc)
    ov_check("${LIBDIR}/${file} is not installed" EXISTS ${libdir}/${file})
  endforeach()

  if(SHARED AND WINDOWS)
    ov_check("bin/OrvanBase.dll is not installed" EXISTS ${PREFIX}/bin/OrvanBase.dll)
    ov_check("${LIBDIR}/libOrvanBase.dll.a is not installed" EXISTS ${libdir}/libOrvanBase.dll.a)
  elseif(SHARED)
    # libOrvanBase.so -> libOrvanBase.so.<soversion> -> libOrvanBase.so.<version>
    set(link ${libdir}/libOrvanBase.so)
    foreach(next libOrvanBase.so.${SOVERSION} libOrvanBase.so.${VERSION})
      ov_check("${link} is not a symbolic link" IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} target)
      ov_check("${link} points to ${target}, expected ${next}" target STREQUAL next)
      set(link ${libdir}/${target})
    endforeach()
    ov_check("${link} is missing" EXISTS ${link} AND NOT IS_SYMLINK ${link})
    if(OBJDUMP)
      execute_process(COMMAND ${OBJDUMP} -p ${link} OUTPUT_VARIABLE dyn RESULT_VARIABLE rc)
      ov_check("${OBJDUMP} -p ${link} failed" rc EQUAL 0)
      string(REGEX MATCH "SONAME +[^\n]+" soname "${dyn}")
      string(REPLACE "." "\\." soversion_re "${SOVERSION}")
      ov_check("unexpected ${soname} in ${link}"
        soname MATCHES " libOrvanBase\\.so\\.${soversion_re}$")
    endif()
  else()
    ov_check("libOrvanBase.a is not installed" EXISTS ${libdir}/libOrvanBase.a)
    file(GLOB shared_libs ${libdir}/libOrvanBase.so*)
    ov_check("a static build installed ${shared_libs}" NOT shared_libs)
  endif()

  # The tools run from the installed tree, finding the installed library
  # through their run path; a build without one (a distribution's, installed
  # into /usr) is shown the staged library by the loader's search path.
  set(tool_env)
  if(SKIP_INSTALL_RPATH AND SHARED AND NOT WINDOWS)
    set(tool_env ${CMAKE_COMMAND} -E env "LD_LIBRARY_PATH=${libdir}")
  endif()
  foreach(tool IN LISTS TOOLS)
    set(exe ${PREFIX}/bin/${tool})
    if(WINDOWS)
      string(APPEND exe .exe)
    endif()
    ov_check("bin/${tool} is not installed" EXISTS ${exe})
    execute_process(COMMAND ${tool_env} ${emulator} ${exe} --version OUTPUT_VARIABLE said RESULT_VARIABLE rc)
    ov_check("bin/${tool} --version failed (${rc}): ${said}"
      rc EQUAL 0 AND said MATCHES "^${tool} \\(OrvanBase\\) ${VERSION}\n$")
  endforeach()

elseif(STEP STREQUAL "cmake")
  file(REMOVE_RECURSE ${WORK_DIR})
  if(SHARED)
    set(type SHARED_LIBRARY)
  else()
    set(type STATIC_LIBRARY)
  endif()
  set(toolchain_args)
  if(TOOLCHAIN)
    # A cross toolchain finds packages only under its roots: the prefix is one.
    set(toolchain_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_FIND_ROOT_PATH=${PREFIX})
  endif()
  ov_run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}
    -G ${GENERATOR} ${toolchain_args}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
    -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_BUILD_TYPE=${CONFIG}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
    -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DOV_EXPECTED_VERSION=${VERSION}
    -DOV_EXPECTED_TYPE=${type})
  ov_run(${CMAKE_COMMAND} --build ${WORK_DIR})
  if(WINDOWS)
    ov_run(${emulator} ${WORK_DIR}/consumer.exe)
  else()
    ov_run(${emulator} ${WORK_DIR}/consumer)
  endif()

elseif(STEP STREQUAL "pkgconfig")
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR})
  set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --modversion OrvanBase
    OUTPUT_VARIABLE modversion OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  ov_check("pkg-config --modversion OrvanBase gave '${modversion}', expected ${VERSION}"
    rc EQUAL 0 AND modversion STREQUAL VERSION)
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs OrvanBase
    OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  ov_check("pkg-config --cflags --libs OrvanBase failed" rc EQUAL 0)
  message(STATUS "pkg-config --cflags --libs OrvanBase: ${pc_flags}")
  separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  separate_arguments(ld_flags UNIX_COMMAND "${EXE_LINKER_FLAGS}")
  set(exe ${WORK_DIR}/consumer)
  ov_run(${CXX} ${cxx_flags} -std=c++17 -Wall -Wextra -Wpedantic -Werror
    ${SOURCE_DIR}/tests/install/consumer.cpp -o ${exe} ${pc_flags} ${ld_flags})
  set(ENV{LD_LIBRARY_PATH} ${libdir})
  ov_run(${exe})

elseif(STEP STREQUAL "subproject")
  file(REMOVE_RECURSE ${WORK_DIR})
  set(toolchain_args)
  if(TOOLCHAIN)
    set(toolchain_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
  endif()
  ov_run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/subproject -B ${WORK_DIR}
    -G ${GENERATOR} ${toolchain_args}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
    -DCMAKE_CXX_COMPILER=${CXX}
    -DOV_SOURCE_DIR=${SOURCE_DIR}
    -DOV_STATIC_CONSUMER=${STATIC_CONSUMER})
  if(STATIC_CONSUMER)
    ov_run(${CMAKE_COMMAND} --build ${WORK_DIR} --target consumer)
    if(WINDOWS)
      ov_run(${emulator} ${WORK_DIR}/consumer.exe)
    else()
      ov_run(${emulator} ${WORK_DIR}/consumer)
    endif()
  endif()

else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
