// SPDX-License-Identifier: MIT
// OvFuzzLabel.cpp - fuzzing of CompareLabelA and CompareLabelW.
//
// The input is split into three labels. The comparison must give exactly
// -1, 0 or 1, be reflexive and antisymmetric, be transitive over the
// three labels (for <=, and for equality), treat null as the empty label,
// give the same answer in its 8- and 16-bit forms for ASCII labels, and
// the same as the plainly written model of tests/support/OvLabelModel.h
// for every pair.

#include "../support/OvLabelModel.h"
#include "OvFuzz.h"
#include "text/OvCompareLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

template <class C, class F>
void CheckOrder(const std::vector<std::basic_string<C>>& labels, F compare) {
    const std::size_t n = labels.size();
    auto cmp = [&](std::size_t i, std::size_t j) {
        const int r = compare(labels[i].c_str(), labels[j].c_str());
        OV_FUZZ_CHECK(r == -1 || r == 0 || r == 1);
        return r;
    };
    for (std::size_t i = 0; i < n; ++i) {
        OV_FUZZ_CHECK(cmp(i, i) == 0);
        if (labels[i].empty())
            OV_FUZZ_CHECK(compare(nullptr, labels[i].c_str()) == 0 &&
                          compare(labels[i].c_str(), nullptr) == 0);
        for (std::size_t j = 0; j < n; ++j) {
            OV_FUZZ_CHECK(cmp(i, j) == -cmp(j, i));
            OV_FUZZ_CHECK(cmp(i, j) == OvLabelModel(labels[i].c_str(), labels[j].c_str()));
            for (std::size_t k = 0; k < n; ++k) {
                if (cmp(i, j) <= 0 && cmp(j, k) <= 0)
                    OV_FUZZ_CHECK(cmp(i, k) <= 0);
                if (cmp(i, j) == 0 && cmp(j, k) == 0)
                    OV_FUZZ_CHECK(cmp(i, k) == 0);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Labels are separated by zeros; a digit-rich alphabet is mapped from the low bits
    // of every other byte, so that numbers of every length come up.
    std::vector<std::string> a(1);
    for (std::size_t i = 0; i < size && a.size() <= 3; ++i) {
        const std::uint8_t b = data[i];
        if (b == 0) {
            a.emplace_back();
            continue;
        }
        static const char kMapped[] = "0123456789000aAbB.-";
        a.back().push_back(b & 0x80 ? char(b) : kMapped[b % (sizeof kMapped - 1)]);
    }
    if (a.size() > 3)
        a.resize(3);
    CheckOrder<char>(a, [](const char* x, const char* y) { return CompareLabelA(x, y); });

    std::vector<std::u16string> w;
    bool ascii = true;
    for (const std::string& s : a) {
        std::u16string u;
        for (char c : s) {
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            u.push_back(char16_t(static_cast<unsigned char>(c)));
        }
        w.push_back(u);
    }
    CheckOrder<char16_t>(w,
                         [](const char16_t* x, const char16_t* y) { return CompareLabelW(x, y); });
    if (ascii)
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < a.size(); ++j)
                OV_FUZZ_CHECK(CompareLabelA(a[i].c_str(), a[j].c_str()) ==
                              CompareLabelW(w[i].c_str(), w[j].c_str()));
    // Arbitrary 16-bit units, pairs of bytes, against each other.
    std::vector<std::u16string> units(2);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t u = char16_t(data[i] | (data[i + 1] << 8));
        if (u == 0)
            continue;
        units[(i / 2) % 2].push_back(u);
    }
    CheckOrder<char16_t>(units,
                         [](const char16_t* x, const char16_t* y) { return CompareLabelW(x, y); });
    return 0;
}
