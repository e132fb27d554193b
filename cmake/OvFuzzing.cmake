# SPDX-License-Identifier: MIT
# OV_BUILD_FUZZERS: the libFuzzer targets of tests/fuzz/. The whole build (library
# included) is compiled with coverage feedback for libFuzzer and with the
# address and undefined-behaviour sanitizers, so that a fault inside the
# library's own sources is found as well as one in its headers.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR
    "OV_BUILD_FUZZERS needs clang++ with libFuzzer; configure with "
    "-DCMAKE_CXX_COMPILER=clang++ (or use the fuzz preset)")
endif()
add_compile_options(
  -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer
  -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
