// SPDX-License-Identifier: MIT
// OvFuzzStrings.cpp - differential fuzzing of OvStringA and OvStringW.
//
// The first byte picks the string class; the rest is a run of edits,
// slices, searches, find-all, Replace and Del applied to a string and to a
// model built on std::basic_string with the string's capacity beside it.
// After every operation the text, the text length, the terminator and the
// exact capacity must agree: storage grows to exactly what the text needs
// and shrinks only where an operation says so. Characters are drawn from a
// small alphabet with a zero and a unit above 0x7F, so that matches,
// embedded zeros and unsigned comparisons all come up.

#include "OvFuzz.h"
#include "OvFuzzQueue.h"
#include "text/OvStringA.h"
#include "text/OvStringW.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The primary template is declared but never defined, so a harness over a string class without a
// specialization below fails to compile instead of running with a wrong alphabet.
template <class S>
struct CharOf;
template <>
struct CharOf<OvStringA> {
    using C = char;
    // 'a' stands here twice, so repeated letters and partial matches turn up more often. The last
    // unit is negative where char is signed, which would sort it below 'a' in a signed comparison.
    static constexpr C kAlphabet[] = {'a', 'b', 'c', 'a', '\0', '\xE9'};
    static const C* Percent() { return "%s"; }
};
template <>
struct CharOf<OvStringW> {
    using C = char16_t;
    static constexpr C kAlphabet[] = {u'a', u'b', u'c', u'a', u'\0', C(0xD800)};
    static const C* Percent() { return u"%s"; }
};

/// Reaches the protected operations of a string.
template <class S>
struct Open : S {
    using C = typename CharOf<S>::C;
    using S::S;
    using S::operator=;
    // These forwarders add no checks of their own, so out-of-range arguments reach the string as
    // drawn and the cases in Step decide what must follow.
    void DoSetEnd(std::int32_t n) { S::SetEnd(n); }
    void DoSetLength(std::int32_t n) { S::SetLength(n); }
    void DoCopy(const C* src, std::int32_t p, std::int32_t n) { S::Copy(src, p, n); }
    void DoCopy(const C* src, std::int32_t p) { S::Copy(src, p); }
    void DoCopy(std::int32_t from, std::int32_t to, std::int32_t n) { S::Copy(from, to, n); }
};

// Keeps the string under test next to a model of its text and capacity. Step applies one operation
// to both, and Check then compares them. The results that an operation returns are compared inside
// Step itself.
template <class S>
class Harness {
    using C = typename CharOf<S>::C;
    using Str = std::basic_string<C>;
    using Unit = std::make_unsigned_t<C>;

public:
    explicit Harness(OvFuzzInput& in) : m_in(in) {}

    void Run() {
        // The step limit bounds the work for long inputs; the length limits in Step bound the cost
        // of a single step.
        for (int steps = 0; !m_in.Done() && steps < 400; ++steps) {
            Step();
            // This also runs after a step that refused its arguments or left early, which proves
            // that such a step changed neither text nor capacity.
            Check(m_s, m_text, m_cap);
        }
    }

private:
    C Char() {
        // The alphabet is an array of units and not a string literal, so the zero counts as an
        // element and no terminator is added: n is 6, and a byte of 7 gives index 1, 'b'.
        constexpr std::size_t n = sizeof(CharOf<S>::kAlphabet) / sizeof(C);
        return CharOf<S>::kAlphabet[m_in.Byte() % n];
    }
    /// A short text of the alphabet; with zeros unless plain.
    Str Text(std::int32_t maxLen, bool plain) {
        Str t;
        // The length may be 0, which is how empty patterns and empty insertions come up.
        const std::int32_t n = m_in.Range(0, maxLen);
        for (std::int32_t i = 0; i < n; ++i) {
            C c = Char();
            if (plain && c == C(0))
                c = C('b');
            t.push_back(c);
        }
        return t;
    }
    static S Make(const Str& t) {
        // Appending unit by unit keeps embedded zeros, where construction from a pointer would
        // stop at the first one. The size given up front already has room for the terminator, so
        // "abc" ends with capacity 4, the exact fit that the copying cases rely on.
        S s(std::int32_t(t.size()));
        for (C c : t)
            s << c;
        return s;
    }
    /// The text before the first zero, as the zero-terminated operations read it.
    static Str CText(const Str& t) { return t.substr(0, std::min(t.find(C(0)), t.size())); }
    static int Compare(const Str& a, const Str& b) {
        // Both sides are cut at their first zero, so "a\0b" and "a" compare equal.
        const Str x = CText(a), y = CText(b);
        for (std::size_t i = 0;; ++i) {
            // The end of a text reads as 0, so a prefix sorts first: "ab" against "abc" gives 0
            // against 'c' and returns -1. The cast to Unit makes 0xE9 count as 233, above 'a' at
            // 97.
            const Unit ux = i < x.size() ? Unit(x[i]) : 0, uy = i < y.size() ? Unit(y[i]) : 0;
            if (ux != uy)
                return ux < uy ? -1 : 1;
            if (ux == 0)
                return 0;
        }
    }
    // Lengths are signed so that n - 1 on an empty text is -1 and the ranges built on it come out
    // empty, not huge.
    static std::int32_t Len(const Str& t) { return std::int32_t(t.size()); }

    static void Check(const S& s, const Str& text, std::int32_t cap) {
        OV_FUZZ_CHECK(s.Length() == Len(text));
        // GetLength is the number of cells, terminator and spare room included, while Length
        // counts only the text.
        OV_FUZZ_CHECK(s.GetLength() == cap);
        // This has to hold before the cell after the text is read below; otherwise that read could
        // leave the storage.
        OV_FUZZ_CHECK(cap >= Len(text) + 1);
        const C* p = s;
        OV_FUZZ_CHECK(p != nullptr);
        // Comparing by count, not up to a zero, covers embedded zeros and whatever follows them.
        OV_FUZZ_CHECK(Str(p, text.size()) == text);
        OV_FUZZ_CHECK(p[text.size()] == C(0));
        OV_FUZZ_CHECK(s.IsEmpty() == text.empty());
    }

    /// The range of the pattern operations: -1 and beyond the text mean its
    /// last character, a negative from counts as 0.
    std::pair<std::int32_t, std::int32_t> Range() {
        // The bounds are returned as drawn, up to one step outside the text on either side. They
        // are not normalized here, because the string and the model must each resolve them on
        // their own.
        const std::int32_t n = Len(m_text);
        std::int32_t from = m_in.Bool() ? 0 : m_in.Range(-1, n + 1);
        std::int32_t to = m_in.Bool() ? -1 : m_in.Range(-1, n + 1);
        return {from, to};
    }
    static std::int32_t Last(std::int32_t to, std::int32_t n) {
        // With n = 5, both -1 and 9 give 4, and 3 stays 3. With n = 0 the result is -1, so a loop
        // up to it does not run.
        return to == -1 || to >= n ? n - 1 : to;
    }
    /// Leftmost occurrences of pat lying wholly in from..to; non-overlapping when all.
    static std::vector<std::int32_t> Occurrences(const Str& t, const Str& pat, std::int32_t from,
                                                 std::int32_t to, bool all) {
        std::vector<std::int32_t> out;
        const std::int32_t m = Len(pat);
        // An empty pattern would match without moving i forward and loop forever. Callers that
        // expect -1 for it test for the empty pattern themselves.
        if (m == 0)
            return out;
        from = std::max(from, 0);
        to = Last(to, Len(t));
        // The last unit of a match must lie within the range too: "ab" in "abab" with to = 2 is
        // found at 0 but not at 2. A start beyond the text never enters the loop, so compare gets
        // a valid position.
        for (std::int32_t i = from; i + m - 1 <= to;) {
            if (t.compare(std::size_t(i), std::size_t(m), pat) == 0) {
                out.push_back(i);
                if (!all)
                    break;
                // Going on behind the match keeps the hits apart: "aa" in "aaa" is found at 0
                // only.
                i += m;
            } else {
                ++i;
            }
        }
        return out;
    }
    /// The fall-back table, step by step as the search defines it.
    static std::vector<std::int32_t> NextTable(const Str& p) {
        const std::int32_t m = Len(p);
        std::vector<std::int32_t> n(std::size_t(m), 99);
        if (m <= 0)
            return n;
        // -1 means that no shorter prefix is left to try. The loop below depends on it to stop
        // falling back.
        n[0] = -1;
        if (m == 1)
            return n;
        n[1] = 0;
        std::int32_t i = 1, k = 0;
        // Here i is the last entry filled and k the length of the prefix that is being matched
        // against the units before it.
        while (i < m - 1) {
            if (p[std::size_t(k)] == p[std::size_t(i)]) {
                ++k;
                ++i;
                // If the unit at k equals the one at i, falling back to k would fail on the same
                // unit again, so k's own entry is taken over. "abab" gives -1, 0, 0, 0, the last
                // taken from entry 1, while "aab" gives -1, 0, 1.
                n[std::size_t(i)] = p[std::size_t(i)] == p[std::size_t(k)] ? n[std::size_t(k)] : k;
            } else {
                k = n[std::size_t(k)];
                if (k == -1) {
                    ++i;
                    // k must not stay -1, since it indexes the pattern on the next round. The
                    // entry is a plain 0 even where p[i] equals p[0]; the string's table is
                    // compared value by value, so the two must agree on this.
                    k = 0;
                    n[std::size_t(i)] = 0;
                }
            }
        }
        return n;
    }

    void Step() {
        // The length before the operation. The cases go on using it after m_text has changed, so n
        // + 2 in them means the old text, one new unit and the terminator.
        const std::int32_t n = Len(m_text);
        // The divisor, the name table and the case labels belong together. Operations with several
        // labels are drawn more often. Renumbering them gives stored inputs a different meaning.
        const int op = m_in.Byte() % 32;
        static const char* const kNames[] = {"<< char",
                                             "<< text",
                                             "<< string",
                                             "operator=",
                                             "Insert(char)",
                                             "Insert(string)",
                                             "Del",
                                             "Left/Right/Mid/+",
                                             "Reverse",
                                             "MakeUpper",
                                             "Find(char)/ReverseFind",
                                             "compare",
                                             "ReAllocate",
                                             "FreeExtra",
                                             "Reset",
                                             "Find(pattern)",
                                             "Find(pattern)",
                                             "find-all",
                                             "find-all",
                                             "Replace",
                                             "Replace",
                                             "Replace",
                                             "Del(text)",
                                             "next table",
                                             "Format(%s)",
                                             "<< int",
                                             "copy",
                                             "SetEnd/SetLength",
                                             "Copy(src, p, n)",
                                             "Copy(from, to, n)",
                                             "construction",
                                             "construction"};
        OV_FUZZ_TRACE("%s len %d cap %d\n", kNames[op], n, m_cap);
        // Cases 0 to 7 include appending or inserting the string into itself, which doubles it, so
        // without this limit the text could grow exponentially over the steps.
        if (n > 3000 && op < 8)
            return; // long enough
        switch (op) {
        case 0: { // << char
            const C c = Char();
            m_s << c;
            m_text.push_back(c);
            // The maximum expresses that spare room is kept: "abc" with capacity 4 goes to 5, but
            // with capacity 10 it stays at 10.
            m_cap = std::max(m_cap, n + 2);
            break;
        }
        case 1: { // << text (up to its first zero), or a pointer into the string itself
            if (m_in.Bool() && n > 0) {
                const std::int32_t p = m_in.Range(0, n);
                const Str add = CText(m_text.substr(std::size_t(p)));
                // The source lies in the storage that the append may have to replace, so its text
                // must survive the growth. With p equal to n the pointer is at the terminator and
                // nothing is added.
                m_s << (static_cast<const C*>(m_s) + p);
                m_text += add;
            } else {
                const Str t = Text(6, false);
                m_s << t.c_str();
                m_text += CText(t);
            }
            m_cap = std::max(m_cap, Len(m_text) + 1);
            break;
        }
        case 2: { // << string, or the string itself (doubles)
            if (m_in.Bool()) {
                m_s << m_s;
                m_text += m_text;
            } else {
                const Str t = Text(6, false);
                // Passing a string appends units past a zero as well: "a\0b" adds three units here
                // but only one as a text in the case above.
                m_s << Make(t);
                m_text += t;
            }
            m_cap = std::max(m_cap, Len(m_text) + 1);
            break;
        }
        case 3: { // = string, = text, = itself, and both through the plain array
            const int kind = m_in.Byte() % 5;
            if (kind == 3 || kind == 4) {
                // A string gives its text, a plain array every element.
                const Str t = Text(8, false);
                // Assigning through the base class must still leave a proper string behind, with
                // its terminator and text length in order.
                OvArray<C>& cells = m_s;
                if (kind == 3) {
                    cells = Make(t);
                } else {
                    // The plain array has exactly as many elements as the text and no terminator,
                    // so the string has to supply the cell for it.
                    OvArray<C> plain(Len(t));
                    std::copy(t.begin(), t.end(), plain.begin());
                    cells = plain;
                }
                m_text = t;
            } else if (kind == 0) {
                const Str t = Text(8, false);
                m_s = Make(t);
                m_text = t;
            } else if (kind == 1) {
                const Str t = Text(8, false);
                m_s = t.c_str();
                m_text = CText(t);
            } else {
                // Self-assignment must change nothing, so the model text is left alone, and the
                // maximum below keeps m_cap as it is.
                const S& self = m_s;
                m_s = self;
            }
            m_cap = std::max(m_cap, Len(m_text) + 1);
            break;
        }
        case 4: { // Insert a character
            const std::int32_t p = m_in.Range(-1, n + 1);
            const C c = Char();
            m_s.Insert(p, c);
            // Position n is valid and appends; -1 and n + 1 must leave the string as it was.
            if (p >= 0 && p <= n) {
                m_text.insert(std::size_t(p), 1, c);
                m_cap = std::max(m_cap, n + 2);
            }
            break;
        }
        case 5: { // Insert a string, or the string itself
            const std::int32_t p = m_in.Range(-1, n + 1);
            const bool self = m_in.Bool();
            // The copy is taken before the call, so it holds the old text even when the string is
            // inserted into itself: "ab" at position 1 becomes "aabb". An empty insertion still
            // succeeds if the position is valid.
            const Str t = self ? m_text : Text(5, false);
            const bool ok = self ? m_s.Insert(p, m_s) : m_s.Insert(p, Make(t));
            OV_FUZZ_CHECK(ok == (p >= 0 && p <= n));
            if (ok) {
                m_text.insert(std::size_t(p), t);
                m_cap = std::max(m_cap, Len(m_text) + 1);
            }
            break;
        }
        case 6: { // Del(p), Del(from, to), DelLeft, DelRight
            const int kind = m_in.Byte() % 4;
            // Both numbers are drawn for every kind, even where b is not used. No kind touches
            // m_cap, because deleting by position keeps the storage.
            const std::int32_t a = m_in.Range(-1, n + 1), b = m_in.Range(-1, n + 1);
            if (kind == 0) {
                m_s.Del(a);
                if (a >= 0 && a < n)
                    m_text.erase(std::size_t(a), 1);
            } else if (kind == 1) {
                m_s.Del(a, b);
                // The bounds are clamped, but an end of -1 does not mean the last character as it
                // does in the pattern operations: Del(0, -1) removes nothing.
                const std::int32_t from = std::max(a, 0), to = std::min(b, n - 1);
                if (from <= to)
                    m_text.erase(std::size_t(from), std::size_t(to - from + 1));
            } else if (kind == 2) {
                m_s.DelLeft(a);
                m_text.erase(0, std::size_t(std::clamp(a, 0, n)));
            } else {
                m_s.DelRight(a);
                m_text.resize(std::size_t(n - std::clamp(a, 0, n)));
            }
            break;
        }
        case 7: { // Left, Right, Mid, +: new strings of exactly their size + 1
            const int kind = m_in.Byte() % 4;
            const std::int32_t a = m_in.Range(-1, n + 1), b = m_in.Range(-2, n + 1);
            if (kind == 0) {
                const Str t = m_text.substr(0, std::size_t(std::clamp(a, 0, n)));
                // The result is sized by its own text, however much spare room m_s has. Run's
                // check afterwards shows that m_s itself was not altered.
                Check(m_s.Left(a), t, Len(t) + 1);
            } else if (kind == 1) {
                const std::int32_t k = std::clamp(a, 0, n);
                const Str t = m_text.substr(std::size_t(n - k));
                Check(m_s.Right(a), t, Len(t) + 1);
            } else if (kind == 2) {
                const std::int32_t from = std::max(a, 0), to = std::min(b, n - 1);
                const Str t = from <= to
                                  ? m_text.substr(std::size_t(from), std::size_t(to - from + 1))
                                  : Str();
                Check(m_s.Mid(a, b), t, Len(t) + 1);
            } else if (m_in.Bool()) {
                const Str t = Text(5, false);
                const Str sum = m_text + t;
                Check(m_s + Make(t), sum, Len(sum) + 1);
            } else {
                // This unit comes straight from a byte, not from the alphabet, so values that the
                // other cases never append are tried too.
                const C c = static_cast<C>(m_in.Byte());
                const Str sum = m_text + c;
                Check(m_s + c, sum, Len(sum) + 1);
            }
            break;
        }
        case 8: { // Reverse
            const std::int32_t from = m_in.Range(-1, n), to = m_in.Range(-2, n);
            m_s.Reverse(from, to);
            // Only -1 stands for the last character. Other bounds outside the text are not clamped
            // but cancel the operation: on "abcd", Reverse(1, -1) gives "adcb" and Reverse(-1, 2)
            // changes nothing.
            const std::int32_t t = to == -1 ? n - 1 : to;
            if (from >= 0 && from < n && t >= 0 && t < n && from < t)
                std::reverse(m_text.begin() + from, m_text.begin() + t + 1);
            break;
        }
        case 9:
            m_s.MakeUpper();
            // Only the letters a to z change; the alphabet's unit above 0x7F must come through
            // untouched.
            for (C& c : m_text)
                if (c >= C('a') && c <= C('z'))
                    c = C(c - 32);
            break;
        case 10: { // Find(c), ReverseFind(c)
            const C c = Char();
            const std::int32_t from = m_in.Range(-1, n + 1), to = m_in.Range(-1, n + 1);
            std::int32_t want = -1;
            // The zero is searched for like any other unit, so an embedded one neither ends the
            // search nor is skipped.
            for (std::int32_t i = std::max(from, 0); i <= Last(to, n); ++i)
                if (m_text[std::size_t(i)] == c) {
                    want = i;
                    break;
                }
            OV_FUZZ_CHECK(m_s.Find(c, from, to) == want);
            const auto r = m_text.rfind(c);
            OV_FUZZ_CHECK(m_s.ReverseFind(c) == (r == Str::npos ? -1 : std::int32_t(r)));
            break;
        }
        case 11: { // comparisons with a text
            const Str t = m_in.Bool() ? m_text : Text(4, false);
            const int want = Compare(m_text, t);
            OV_FUZZ_CHECK((m_s == t.c_str()) == (want == 0));
            OV_FUZZ_CHECK((m_s != t.c_str()) == (want != 0));
            OV_FUZZ_CHECK((m_s < t.c_str()) == (want < 0));
            OV_FUZZ_CHECK((m_s > t.c_str()) == (want > 0));
            OV_FUZZ_CHECK((m_s <= t.c_str()) == (want <= 0));
            OV_FUZZ_CHECK((m_s >= t.c_str()) == (want >= 0));
            // The operands are swapped here, so the expected sign is reversed: with "b" in the
            // string and the text "a", want is 1 and t < m_s holds.
            OV_FUZZ_CHECK((t.c_str() < m_s) == (want > 0));
            OV_FUZZ_CHECK((t.c_str() >= m_s) == (want <= 0));
            break;
        }
        case 12: { // ReAllocate(n, keep)
            const std::int32_t k = m_in.Range(-1, n + 4);
            const bool keep = m_in.Bool();
            const std::int32_t len = std::max(k, 0);
            // The storage is replaced only if the capacity really changes. If it already fits, the
            // text survives even without keep.
            const bool replaced = len + 1 != m_cap;
            m_s.ReAllocate(k, keep);
            m_cap = len + 1;
            if (Len(m_text) > len)
                m_text.resize(std::size_t(len));
            // Without keep the text length remains, cut to the new size if need be, but its cells
            // are zero: "abc" with capacity 4 after ReAllocate(5, false) has capacity 6 and three
            // zeros as its text.
            if (replaced && !keep)
                m_text.assign(m_text.size(), C(0));
            break;
        }
        case 13:
            m_s.FreeExtra();
            m_cap = n + 1;
            break;
        case 14:
            // Reset empties the text but keeps the storage, so m_cap is not changed.
            m_s.Reset();
            m_text.clear();
            break;
        case 15:
        case 16: { // pattern Find, first occurrence
            // Taking the pattern from the start of the text makes real matches common, where a
            // random one would often miss.
            const Str pat =
                m_in.Bool() ? Text(3, false) : m_text.substr(0, std::size_t(std::min(n, 2)));
            const auto [from, to] = Range();
            const auto hits = Occurrences(m_text, pat, from, to, false);
            OV_FUZZ_CHECK(m_s.Find(Make(pat), from, to) == (hits.empty() ? -1 : hits[0]));
            break;
        }
        case 17:
        case 18: { // pattern find-all into a queue that already holds positions
            const Str pat = Text(3, false);
            const auto [from, to] = Range();
            VectorQueue q;
            const std::int32_t pre = m_in.Range(0, 2);
            // -5 can never be a position, so entries that were there before stand out if the
            // search overwrites or drops them.
            q.items.assign(std::size_t(pre), -5);
            std::vector<std::int32_t> want(q.items);
            const auto hits = Occurrences(m_text, pat, from, to, true);
            want.insert(want.end(), hits.begin(), hits.end());
            const std::int32_t r = m_s.Find(Make(pat), q, from, to);
            if (pat.empty()) {
                OV_FUZZ_CHECK(r == -1 &&
                              q.items == std::vector<std::int32_t>(std::size_t(pre), -5));
            } else {
                // The result is the length of the whole queue, not the number of new hits: two old
                // entries and three hits give 5.
                OV_FUZZ_CHECK(r == std::int32_t(want.size()));
                OV_FUZZ_CHECK(q.items == want);
            }
            break;
        }
        case 19:
        case 20:
        case 21: { // Replace, or with the string itself as old or new text
            const int self = m_in.Byte() % 5;
            // The model works on copies of the old and new text, so its expectation does not
            // depend on how the string handles an argument that is itself.
            const Str oldText = self == 0 ? m_text : Text(3, false);
            const Str newText = self == 1 ? m_text : Text(4, false);
            const auto [from, to] = Range();
            const auto hits = Occurrences(m_text, oldText, from, to, true);
            // The length of the result is worked out in 64 bits and tested before the string is
            // touched, so leaving here keeps string and model in step. A text of 100 units
            // replacing 30 single units would give 100 + 30 * 99 = 3070, which is allowed.
            if (Len(m_text) + std::int64_t(hits.size()) * (Len(newText) - Len(oldText)) > 4000)
                break; // long enough
            std::int32_t r;
            if (self == 0)
                r = m_s.Replace(m_s, Make(newText), from, to);
            else if (self == 1)
                r = m_s.Replace(Make(oldText), m_s, from, to);
            else
                r = m_s.Replace(Make(oldText), Make(newText), from, to);
            if (oldText.empty()) {
                OV_FUZZ_CHECK(r == -1);
                break;
            }
            OV_FUZZ_CHECK(r == std::int32_t(hits.size()));
            // Without a hit the storage must stay as it is, spare room included, so the exact
            // capacity below applies only after a real replacement.
            if (hits.empty())
                break;
            Str out;
            // prev is the position just behind the last replaced occurrence. Replacing "ab" by "x"
            // in "abcab" has hits 0 and 3 and builds "x", "c", "x", so the text is "xcx" and the
            // capacity 4.
            std::int32_t prev = 0;
            for (std::int32_t p : hits) {
                out += m_text.substr(std::size_t(prev), std::size_t(p - prev));
                out += newText;
                prev = p + Len(oldText);
            }
            out += m_text.substr(std::size_t(prev));
            m_text = out;
            m_cap = Len(m_text) + 1; // exactly
            break;
        }
        case 22: { // Del of a text: every occurrence in the whole text
            const Str pat = Text(2, false);
            const auto hits = Occurrences(m_text, pat, 0, -1, true);
            const std::int32_t r = m_s.Del(Make(pat));
            if (pat.empty()) {
                OV_FUZZ_CHECK(r == -1);
                break;
            }
            OV_FUZZ_CHECK(r == std::int32_t(hits.size()));
            if (hits.empty())
                break;
            Str out;
            std::int32_t prev = 0;
            for (std::int32_t p : hits) {
                out += m_text.substr(std::size_t(prev), std::size_t(p - prev));
                prev = p + Len(pat);
            }
            out += m_text.substr(std::size_t(prev));
            m_text = out;
            // Unlike deleting by position, this trims the storage: "abcab" without "ab" is "c"
            // with capacity 2.
            m_cap = Len(m_text) + 1;
            break;
        }
        case 23: { // the next table
            const Str pat = Text(8, false);
            const std::vector<std::int32_t> want = NextTable(pat);
            // The extra cell is a guard. Patterns have at most 8 units, so 99 cannot be a real
            // entry, and an empty pattern must leave even the first cell alone.
            std::vector<std::int32_t> got(want.size() + 1, 99);
            Make(pat).CreateNextTable(got.data());
            OV_FUZZ_CHECK(std::equal(want.begin(), want.end(), got.begin()));
            OV_FUZZ_CHECK(got.back() == 99); // nothing written beyond the pattern
            break;
        }
        case 24: { // Format("%s", text): the text up to its first zero, capacity 1025
            const bool self = m_in.Bool();
            const Str t = self ? m_text : Text(6, false);
            if (self) // an argument that points into the string being formatted
                m_s.Format(CharOf<S>::Percent(), static_cast<const C*>(m_s));
            else
                m_s.Format(CharOf<S>::Percent(), t.c_str());
            m_text = CText(t).substr(0, 1024);
            // The capacity is set and not raised: 1024 units and the terminator, even if the
            // string had more room before. A longer text is cut to 1024.
            m_cap = 1025;
            break;
        }
        case 25: { // << int
            // All 32 bits are used, so negative numbers and the smallest int, with its sign and
            // ten digits, are covered.
            const std::int32_t v = std::int32_t(m_in.U32());
            m_s << int(v);
            const std::string d = std::to_string(v);
            m_text += Str(d.begin(), d.end());
            m_cap = std::max(m_cap, Len(m_text) + 1);
            break;
        }
        case 26: { // copy construction and the conversion that keeps the text
            const S copy(m_s);
            // A copy gets only the room its text needs; the spare cells of m_s are not carried
            // over.
            Check(copy, m_text, n + 1);
            break;
        }
        case 27: { // SetEnd, SetLength: the cells they bring in hold no meaning
            Open<S>& o = m_s;
            const std::int32_t k = m_in.Range(-1, m_cap + 2);
            if (m_in.Bool()) {
                o.DoSetEnd(k);
                // SetEnd moves the end within the existing storage and never grows it. With
                // capacity 4, an end of 4 is refused because the terminator would have no cell.
                if (k >= 0 && k < m_cap)
                    Adopt(k);
            } else if (k <= n + 40) {
                o.DoSetLength(k);
                if (k >= 0) {
                    m_cap = std::max(m_cap, k + 1);
                    Adopt(k);
                }
            }
            break;
        }
        case 28: { // Copy(src, p, n): written at p, the text grows where it runs past
            Open<S>& o = m_s;
            const std::int32_t p = m_in.Range(-1, n + 1);
            const Str t = Text(5, false);
            // The count never exceeds the source, so the copy cannot read past it. It also decides
            // alone how much is copied, so zeros in the source do not end it.
            const std::int32_t k = m_in.Range(-1, Len(t));
            o.DoCopy(t.c_str(), p, k);
            if (p >= 0 && p <= n && k > 0) {
                // Only a write past the old end lengthens the text: with n = 4, three units at 3
                // make it 6 long, while a write inside leaves the tail in place.
                if (Len(m_text) < p + k)
                    m_text.resize(std::size_t(p + k));
                m_text.replace(std::size_t(p), std::size_t(k), t, 0, std::size_t(k));
                m_cap = std::max(m_cap, Len(m_text) + 1);
            }
            break;
        }
        case 29: { // Copy(from, to, n) inside the text, overlapping or not
            Open<S>& o = m_s;
            // An empty text has no valid start position to draw.
            if (n == 0)
                break;
            const std::int32_t from = m_in.Range(0, n - 1);
            const std::int32_t k = m_in.Range(0, n - from);
            const std::int32_t to = m_in.Range(0, n + 2);
            // Saved before the call, so the expected result is that of a copy through a buffer
            // even where source and target overlap.
            const Str moved = m_text.substr(std::size_t(from), std::size_t(k));
            o.DoCopy(from, to, k);
            if (to + k > n) {
                m_cap = std::max(m_cap, to + k + 1);
                m_text.resize(std::size_t(to + k));
                // This also cuts the model to length to, so the replace below appends the moved
                // units at its end. With n = 3, to = 4 and k = 2, cell 3 is taken over and the
                // text becomes 6 long.
                Adopt(std::min(n, to), to); // cells between the old end and to
            }
            m_text.replace(std::size_t(to), std::size_t(k), moved);
            break;
        }
        default: { // construction from a text, and with a size
            const Str t = Text(6, false);
            const S fresh(t.c_str());
            Check(fresh, CText(t), Len(CText(t)) + 1);
            const std::int32_t k = m_in.Range(-1, 8);
            const S sized(k);
            // A size reserves room only: the text is empty, and a negative size counts as 0 and
            // leaves one cell for the terminator.
            Check(sized, Str(), std::max(k, 0) + 1);
            break;
        }
        }
    }

    /// The model takes cells [from, to) over from the string (their content is
    /// open), and its text length becomes to.
    void Adopt(std::int32_t from, std::int32_t to) {
        // The pointer must be fetched after the operation, which may have replaced the storage,
        // and to must lie below the capacity for the reads to stay inside it.
        const C* p = m_s;
        m_text.resize(std::size_t(to));
        for (std::int32_t i = from; i < to; ++i)
            m_text[std::size_t(i)] = p[i];
    }
    void Adopt(std::int32_t len) {
        const std::int32_t n = Len(m_text);
        // Only cells beyond the old end are taken over: going from 3 to 5 reads cells 3 and 4. The
        // first ones stay the model's own, so Check still notices if the operation damaged them.
        Adopt(std::min(n, len), len);
    }

    OvFuzzInput& m_in;
    Open<S> m_s; // the string under test, with its protected operations in reach
    Str m_text;
    // The one cell is the terminator of a default-constructed string; the first Check depends on
    // this start value.
    std::int32_t m_cap = 1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    // An odd first byte selects the wide string and an even one the narrow. The harness goes on
    // reading from the same input, and as it is built anew for every call, no state passes from
    // one input to the next.
    if (in.Byte() & 1) {
        Harness<OvStringW> h(in);
        h.Run();
    } else {
        Harness<OvStringA> h(in);
        h.Run();
    }
    return 0;
}
