# SPDX-License-Identifier: MIT
# Install rules: headers under include/OrvanBase (the public headers at its
# top, each subsystem's headers in a folder of the same name; a subsystem's
# internal/ folder holds private headers and stays out), the library,
# a CMake package (OrvanBaseConfig.cmake, exporting OrvanBase::OrvanBase) and
# a pkg-config file.

include(CMakePackageConfigHelpers)

set(OV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/OrvanBase)
set(OV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/OrvanBase)
set(OV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS OrvanBase EXPORT OrvanBaseTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
    NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/
  DESTINATION ${OV_INSTALL_INCLUDEDIR}
  COMPONENT Development
  FILES_MATCHING PATTERN "*.h")
install(FILES ${PROJECT_BINARY_DIR}/include/OvVersion.h
  DESTINATION ${OV_INSTALL_INCLUDEDIR}
  COMPONENT Development)
foreach(subsystem base ${OV_SUBSYSTEMS})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${subsystem}
    DESTINATION ${OV_INSTALL_INCLUDEDIR}
    COMPONENT Development
    FILES_MATCHING PATTERN "*.h"
    PATTERN "internal" EXCLUDE)
endforeach()

install(EXPORT OrvanBaseTargets
  NAMESPACE OrvanBase::
  FILE OrvanBaseTargets.cmake
  DESTINATION ${OV_INSTALL_CMAKEDIR}
  COMPONENT Development)

configure_package_config_file(
  ${PROJECT_SOURCE_DIR}/cmake/OrvanBaseConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OrvanBaseConfig.cmake
  INSTALL_DESTINATION ${OV_INSTALL_CMAKEDIR})
# The shared library's SONAME carries major.minor, so only a release with the
# same major and minor version satisfies a request.
write_basic_package_version_file(
  ${PROJECT_BINARY_DIR}/OrvanBaseConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/OrvanBaseConfig.cmake
  ${PROJECT_BINARY_DIR}/OrvanBaseConfigVersion.cmake
  DESTINATION ${OV_INSTALL_CMAKEDIR}
  COMPONENT Development)

# The .pc file finds its prefix from its own place, so that an install made
# with `cmake --install --prefix` elsewhere, or moved later, stays usable.
function(ov_pc_path var dir)
  if(IS_ABSOLUTE "${dir}")
    set(${var} "${dir}" PARENT_SCOPE)
  else()
    set(${var} "\${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()
if(IS_ABSOLUTE "${OV_INSTALL_PKGCONFIGDIR}")
  set(OV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH OV_PC_TO_PREFIX
    "/ov-prefix/${OV_INSTALL_PKGCONFIGDIR}" "/ov-prefix")
  string(REGEX REPLACE "/$" "" OV_PC_TO_PREFIX "${OV_PC_TO_PREFIX}")
  set(OV_PC_PREFIX "\${pcfiledir}/${OV_PC_TO_PREFIX}")
endif()
ov_pc_path(OV_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
ov_pc_path(OV_PC_INCLUDEDIR "${OV_INSTALL_INCLUDEDIR}")
set(OV_PC_LIBS "")
if(BUILD_SHARED_LIBS)
  set(OV_PC_CFLAGS "")
else()
  set(OV_PC_CFLAGS " -DOV_STATIC")
  list(JOIN OV_HARDENING_LINK_INTERFACE " " ov_pc_link)
  if(ov_pc_link)
    set(OV_PC_LIBS " ${ov_pc_link}")
  endif()
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/OrvanBase.pc.in
  ${PROJECT_BINARY_DIR}/OrvanBase.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/OrvanBase.pc
  DESTINATION ${OV_INSTALL_PKGCONFIGDIR}
  COMPONENT Development)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/OrvanBase
  COMPONENT Runtime)
