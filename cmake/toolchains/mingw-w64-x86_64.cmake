# SPDX-License-Identifier: MIT
# 64-bit Windows with mingw-w64 (Debian: g++-mingw-w64-x86-64-posix). The
# programs run under Wine (Debian: wine, wine64) through ov-wine-run.sh, with
# a throwaway Wine prefix in the build tree.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OV_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${OV_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OV_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OV_TRIPLE}-windres)

# Appended, so that a caller can add roots of its own (an install prefix).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${OV_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR
  sh ${CMAKE_CURRENT_LIST_DIR}/ov-wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
