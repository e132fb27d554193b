// SPDX-License-Identifier: MIT
// Helpers for tests that run the same cases on OvStringA and OvStringW.

#ifndef ORVANBASE_TESTS_TEXT_OVTWINTEXT_H
#define ORVANBASE_TESTS_TEXT_OVTWINTEXT_H

#include "OvText.h"

#include <cstdint>
#include <string>
#include <type_traits>

template <class S>
struct OvTwinUnit;
template <>
struct OvTwinUnit<OvStringA> {
    using C = char;
};
template <>
struct OvTwinUnit<OvStringW> {
    using C = char16_t;
};

/// Names the typed-test instances A and W.
struct OvTwinName {
    template <class S>
    static std::string GetName(int) {
        return std::is_same<S, OvStringA>::value ? "A" : "W";
    }
};

/// An ASCII (or \x..) literal in S's unit type, byte by byte.
template <class S>
std::basic_string<typename OvTwinUnit<S>::C> OvTwinUnits(const char* ascii) {
    std::basic_string<typename OvTwinUnit<S>::C> out;
    for (const char* p = ascii; *p; ++p)
        out.push_back(static_cast<typename OvTwinUnit<S>::C>(static_cast<unsigned char>(*p)));
    return out;
}

template <class S>
S OvTwinMake(const char* ascii) {
    return S(OvTwinUnits<S>(ascii).c_str());
}

/// The Length() units of s narrowed byte by byte, so that failures print.
template <class S>
std::string OvTwinText(const S& s) {
    std::string out;
    for (std::int32_t i = 0; i < s.Length(); ++i)
        out.push_back(static_cast<char>(s.GetDataBuffer()[i]));
    return out;
}

#endif // ORVANBASE_TESTS_TEXT_OVTWINTEXT_H
