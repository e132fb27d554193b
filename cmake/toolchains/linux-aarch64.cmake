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

# The target's loader and libraries come from the cross toolchain's sysroot,
# which may lack the C library's iconv modules: the tests are told so.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${OV_TRIPLE})
if(NOT EXISTS /usr/${OV_TRIPLE}/usr/lib/${OV_TRIPLE}/gconv)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E OV_TEST_NO_ICONV=1)
endif()
