# SPDX-License-Identifier: MIT
# Warning flags shared by the library, its tests, examples and benchmarks.
function(ov_set_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(OV_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Hardening, as distributions build their packages: a stack protector, stack
# clash probes, the x86 control-flow protection where the compiler has it, the
# checked libc calls of _FORTIFY_SOURCE (they need the optimiser, so Debug
# goes without) and a read-only relocation table bound at load time.
# OV_HARDENING=OFF (an option of the top CMakeLists) leaves them out, for the
# sanitizer builds whose own checks they would mask.
if(OV_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT MSVC)
  include(CheckCXXCompilerFlag)
  set(ov_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options(-fstack-protector-strong
    "$<${ov_optimised}:-U_FORTIFY_SOURCE>"
    "$<${ov_optimised}:-D_FORTIFY_SOURCE=2>")
  set(ov_hardening_flags -fstack-clash-protection -fcf-protection=full)
  if(WIN32)
    # mingw-w64's g++ 12 fails (an internal error) on stack clash probes in
    # functions with SEH unwind data; Windows probes its stack guard page itself.
    list(REMOVE_ITEM ov_hardening_flags -fstack-clash-protection)
  endif()
  foreach(flag ${ov_hardening_flags})
    string(MAKE_C_IDENTIFIER "ov_has${flag}" var)
    check_cxx_compiler_flag(${flag} ${var})
    if(${var})
      add_compile_options(${flag})
    endif()
  endforeach()
  if(CMAKE_SYSTEM_NAME MATCHES "Linux|BSD")
    add_link_options(LINKER:-z,relro,-z,now)
  elseif(WIN32)
    # mingw-w64 keeps the protector's and _FORTIFY_SOURCE's checks in libssp,
    # which the driver links for this flag. Whoever links the static library
    # needs it too: the top CMakeLists hands it on with the target.
    set(OV_HARDENING_LINK_INTERFACE -fstack-protector-strong)
    add_link_options(${OV_HARDENING_LINK_INTERFACE})
  endif()
endif()

# An object of an inline function (a template's static, say) must not become
# an STB_GNU_UNIQUE symbol: the dynamic linker never unloads a library that
# defines one, so dlclose would leave it mapped.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
  add_compile_options(-fno-gnu-unique)
endif()

# s390x g++ 11 and 12 miscompile some counted loops: after a loop that ends in
# BRCT/BRCTG (cse1 and loop2_doloop), a conditional branch may test a
# condition code that nothing on the fall-through path set, so the program
# takes a branch at random (a list built from an array loops for ever).
# Without branch-on-count loops no such branch is left; .ci/s390x_brct_cc.py
# checks the objects for one. Code of a caller that instantiates the
# templates needs the same flag.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^s390")
  add_compile_options(-fno-branch-count-reg)
endif()
