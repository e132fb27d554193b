// SPDX-License-Identifier: MIT
// OvTestPlatform.h - what a test cannot watch on some platform, said once.

#ifndef ORVANBASE_TESTS_OVTESTPLATFORM_H
#define ORVANBASE_TESTS_OVTESTPLATFORM_H

#include <gtest/gtest.h>

/// Skips a test that counts the library's own allocations through a replaced
/// global operator new: a Windows DLL allocates through the C++ runtime it was
/// linked with, which a program's replacement does not reach.
#if defined(_WIN32) && !defined(OV_STATIC)
#define OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE()                                                \
    GTEST_SKIP() << "on Windows the DLL's operator new is its C++ runtime's, which a program "     \
                    "cannot replace"
#else
#define OV_SKIP_UNLESS_LIBRARY_NEW_IS_REPLACEABLE() static_cast<void>(0)
#endif

#endif // ORVANBASE_TESTS_OVTESTPLATFORM_H
