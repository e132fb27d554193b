// SPDX-License-Identifier: MIT
// OvTestSequence.h - helpers for reading sequences in tests.
//
//   EXPECT_EQ(OvItems(a), (std::vector<int>{1, 2, 3}));
//
// OvItems walks with GetFirst/GetNext, so it never moves the cursor that a
// test is about to check.

#ifndef ORVANBASE_TESTS_OVTESTSEQUENCE_H
#define ORVANBASE_TESTS_OVTESTSEQUENCE_H

#include "containers/OvDynArrayBase.h"

#include <initializer_list>
#include <vector>

/// The elements of s in order, read without moving its cursor.
template <class T>
std::vector<T> OvItems(const OvDynArrayBase<T>& s) {
    std::vector<T> out;
    for (const T* p = s.GetFirst(); p; p = s.GetNext(p))
        out.push_back(*p);
    return out;
}

/// Builds a sequence of type S from the listed values by Append.
template <class S, class T>
void OvFill(S& s, std::initializer_list<T> values) {
    for (const T& v : values)
        s.Append(v);
}

#endif // ORVANBASE_TESTS_OVTESTSEQUENCE_H
