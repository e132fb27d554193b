# SPDX-License-Identifier: MIT
# Linux on aarch64 (Debian: g++-aarch64-linux-gnu), run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(OV_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${OV_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${OV_TRIPLE}-g++)

# Appended, so that a caller can add roots of its own (an install prefix).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${OV_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's loader and libraries come from the cross toolchain's sysroot.
# It has no iconv modules, which the code pages need: .ci/platforms.sh
# unpacks those of the target's own C library (Debian's libc6:<arch>) into
# build/gconv/${OV_TRIPLE}, and the programs find them there.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${OV_TRIPLE})
get_filename_component(OV_GCONV_PATH
  ${CMAKE_CURRENT_LIST_DIR}/../../build/gconv/${OV_TRIPLE}/usr/lib/${OV_TRIPLE}/gconv ABSOLUTE)
if(EXISTS ${OV_GCONV_PATH})
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E GCONV_PATH=${OV_GCONV_PATH})
endif()
