// SPDX-License-Identifier: MIT
// The label comparison, written once for both unit widths.
//
// Instead of copying each label into a text part and a digit part, two
// cursors walk each label in place: one yields its text units, the other its
// digits. The joined digits are compared as a number of unlimited length
// (leading zeros skipped, then more digits is larger, then digit by digit),
// which orders exactly as their 32-bit values wherever those exist. Labels
// that share a start (as labels sorted side by side do) are walked from where
// they part; labels whose digits and letters take the same places from there
// are decided in one lockstep walk.

#include "text/OvCompareLabel.h"

#include <cstdint>

namespace {

template <class Unit>
struct LabelTraits;

template <>
struct LabelTraits<char> {
    using Value = unsigned char;
    /// A byte of 0x80 or more takes the following byte into the text part.
    static bool TakesTrail(char c) { return static_cast<unsigned char>(c) >= 0x80; }
};

template <>
struct LabelTraits<char16_t> {
    using Value = char16_t;
    static bool TakesTrail(char16_t) { return false; }
};

template <class Unit>
bool IsDigit(Unit c) {
    return c >= Unit('0') && c <= Unit('9');
}

/// Walks a label one unit at a time, telling digits from text. A trail unit
/// is text whatever its value.
template <class Unit>
class LabelCursor {
public:
    explicit LabelCursor(const Unit* s) : m_p(s) {}

    /// Next unit of the requested kind, or 0 at the end of the label.
    Unit Next(bool wantDigit) {
        for (;;) {
            const Unit c = *m_p;
            if (c == Unit(0))
                return c;
            ++m_p;
            bool digit = false;
            if (m_bTrail)
                m_bTrail = false;
            else {
                digit = IsDigit(c);
                m_bTrail = LabelTraits<Unit>::TakesTrail(c) && *m_p != Unit(0);
            }
            if (digit == wantDigit)
                return c;
        }
    }

private:
    const Unit* m_p;
    bool m_bTrail = false; // the next unit belongs to the text unit before it
};

/// The comparison of left and right in one lockstep walk, for labels whose
/// digits and text units take the same places from here on (as labels that
/// differ only in their numbers do): then the k-th text units pair up, and so
/// do the k-th digits of the two numbers. `significant` says that a nonzero
/// digit came before, in both alike. Returns false, leaving result alone,
/// where the walk cannot decide (a digit meets a text unit, an 8-bit unit of
/// 0x80 or more comes, or a leading zero meets a nonzero digit).
template <class Unit>
bool CompareInStep(const Unit* l, const Unit* r, bool significant, int& result) {
    using Value = typename LabelTraits<Unit>::Value;
    int order = 0; // the first differing pair of significant digits
    for (;; ++l, ++r) {
        const Unit a = *l, b = *r;
        if (LabelTraits<Unit>::TakesTrail(a) || LabelTraits<Unit>::TakesTrail(b))
            return false;
        const bool da = IsDigit(a), db = IsDigit(b);
        if (da && db) {
            if (!significant) {
                if (a == Unit('0') && b == Unit('0'))
                    continue; // leading zeros of both
                if (a == Unit('0') || b == Unit('0'))
                    return false;
                significant = true;
            }
            if (order == 0 && a != b)
                order = a < b ? -1 : 1;
            continue;
        }
        if (!da && !db) {
            if (a != b) {
                result = static_cast<Value>(a) < static_cast<Value>(b) ? -1 : 1;
                return true;
            }
            if (a == Unit(0)) {
                result = order;
                return true;
            }
            continue;
        }
        // A digit meets a text unit, or one label has ended and the other
        // goes on. In the second case, with a text unit behind, the ended
        // label's text part is the shorter; with digits only, its number is
        // the smaller unless those digits are all leading zeros.
        if (da ? b != Unit(0) : a != Unit(0))
            return false;
        bool more = significant, text = false;
        for (const Unit* rest = da ? l : r; *rest != Unit(0) && !text; ++rest) {
            text = !IsDigit(*rest);
            more |= *rest != Unit('0');
        }
        result = !(more || text) ? 0 : da ? 1 : -1;
        return true;
    }
}

template <class Unit>
int CompareLabels(const Unit* left, const Unit* right) {
    using Value = typename LabelTraits<Unit>::Value;
    static const Unit empty[1] = {Unit(0)};
    if (!left)
        left = empty;
    if (!right)
        right = empty;

    // Units that both labels share from the start add the same to both text parts and
    // to both digit strings, so the comparison starts behind them. The skip stops at a
    // lead byte, whose trail may differ. Behind a shared nonzero digit every digit is
    // significant, in both labels alike, so no zeros are skipped any more.
    bool significant = false;
    for (Unit c; (c = *left) == *right && c != Unit(0) && !LabelTraits<Unit>::TakesTrail(c);) {
        significant |= static_cast<unsigned>(c) - unsigned('1') < 9u; // '1' .. '9'
        ++left;
        ++right;
    }

    int result = 0;
    if (CompareInStep(left, right, significant, result))
        return result;

    // Text parts: the first differing pair decides; an end (0) is smallest.
    {
        LabelCursor<Unit> l(left), r(right);
        for (;;) {
            const Value a = static_cast<Value>(l.Next(false));
            const Value b = static_cast<Value>(r.Next(false));
            if (a != b)
                return a < b ? -1 : 1;
            if (a == 0)
                break;
        }
    }

    // Numbers: skip leading zeros, remember where the significant digits start.
    LabelCursor<Unit> l(left), r(right);
    Unit lFirst = l.Next(true), rFirst = r.Next(true);
    if (!significant) {
        while (lFirst == Unit('0'))
            lFirst = l.Next(true);
        while (rFirst == Unit('0'))
            rFirst = r.Next(true);
    }
    // One lockstep walk: the number with more significant digits is larger;
    // with as many, the first differing digit decides.
    int order = 0;
    Unit a = lFirst, b = rFirst;
    for (; a && b; a = l.Next(true), b = r.Next(true))
        if (order == 0 && a != b)
            order = a < b ? -1 : 1;
    if (a)
        return 1;
    if (b)
        return -1;
    return order;
}

} // namespace

int CompareLabelA(const char* left, const char* right) { return CompareLabels(left, right); }

int CompareLabelW(const char16_t* left, const char16_t* right) {
    return CompareLabels(left, right);
}
