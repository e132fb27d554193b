// SPDX-License-Identifier: MIT
// OvLabelModel.h - the label comparison written as plainly as it is
// described, as the reference for tests and fuzzing of CompareLabelA and
// CompareLabelW: each label is split into its text part and its digit part,
// the text parts compare unit by unit (unsigned), and only equal text parts
// let the numbers decide, compared at any length (leading zeros dropped,
// then the longer is larger, then digit by digit).
//
//   EXPECT_EQ(CompareLabelA(a, b), OvLabelModel(a, b));

#ifndef ORVANBASE_TESTS_OVLABELMODEL_H
#define ORVANBASE_TESTS_OVLABELMODEL_H

#include <string>
#include <type_traits>
#include <vector>

template <class Unit>
int OvLabelModel(const Unit* left, const Unit* right) {
    using Value = typename std::make_unsigned<Unit>::type;
    struct Parts {
        std::vector<Value> text;
        std::string digits;
    };
    const auto split = [](const Unit* s) {
        Parts p;
        for (std::size_t i = 0; s && s[i] != 0; ++i) {
            const Value v = static_cast<Value>(s[i]);
            if (v >= '0' && v <= '9') {
                p.digits += char(v);
                continue;
            }
            p.text.push_back(v);
            if (sizeof(Unit) == 1 && v >= 0x80 && s[i + 1] != 0)
                p.text.push_back(static_cast<Value>(s[++i])); // the trail byte
        }
        const std::size_t lead = p.digits.find_first_not_of('0');
        p.digits.erase(0, lead == std::string::npos ? p.digits.size() : lead);
        return p;
    };
    const Parts l = split(left), r = split(right);
    if (l.text != r.text)
        return l.text < r.text ? -1 : 1;
    if (l.digits.size() != r.digits.size())
        return l.digits.size() < r.digits.size() ? -1 : 1;
    const int c = l.digits.compare(r.digits);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

#endif // ORVANBASE_TESTS_OVLABELMODEL_H
