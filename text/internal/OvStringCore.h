// SPDX-License-Identifier: MIT
/// \class OvStringCore
/// The logic that OvStringA and OvStringW share, written
/// once for both character types (not part of the public interface).
///
/// OvStringCore<S, C> is a friend of the string class S (character C) and
/// works on its fields directly: the base array's block (m_pData, m_nLength
/// cells, the capacity) and the string's text length. Each string member is
/// a one-line call into it:
///
/// \code
///   OvStringA& OvStringA::operator<<(const OvStringA& t) {
///       Core::Append(*this, t);
///       return *this;
///   }
/// \endcode
///
/// Every edit keeps the invariant capacity >= text length + 1 with a zero in
/// cell [text length], grows the capacity to exactly the size the new text
/// needs (never more; the block behind it grows by the plain array's growth
/// rule, so n appends cost O(n)), and costs at most one allocation and one
/// copy of each kept character. A source pointer that lies inside the
/// string's own block is read as it was before the call and never beyond the
/// block.

#ifndef ORVANBASE_TEXT_OVSTRINGCORE_H
#define ORVANBASE_TEXT_OVSTRINGCORE_H

#include "containers/OvArray.h"
#include "containers/OvListQuene.h"
#include "text/internal/OvFormat.h"
#include "text/internal/OvStringSearch.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace ov_detail {

/// Units before the first zero of text (not null): the C library's strlen
/// for 8-bit text; 16-bit text is looked at eight units a round, each unit
/// only once the ones before it are known not to be zero, so that nothing
/// behind the terminator is read.
inline std::size_t OvTextUnits(const char* text) { return std::char_traits<char>::length(text); }
inline std::size_t OvTextUnits(const char16_t* text) {
    const char16_t* p = text;
    for (;; p += 8) {
        for (int k = 0; k < 8; ++k)
            if (p[k] == 0)
                return std::size_t(p + k - text);
    }
}

template <class S, class C>
struct OvStringCore {
    using Unit = std::make_unsigned_t<C>;

    // --- cells --------------------------------------------------------------

    static void CopyCells(C* dst, const C* src, std::int32_t n) {
        if (n > 0)
            std::memcpy(dst, src, sizeof(C) * std::size_t(n));
    }
    static void MoveCells(C* dst, const C* src, std::int32_t n) {
        if (n > 0)
            std::memmove(dst, src, sizeof(C) * std::size_t(n));
    }

    /// A cell count the block can have; longer texts cannot be stored.
    static std::int32_t CheckedCells(std::int64_t cells) {
        if (cells > std::numeric_limits<std::int32_t>::max())
            throw std::bad_alloc();
        return static_cast<std::int32_t>(cells);
    }

    /// True when p points into s's block.
    static bool Owns(const S& s, const C* p) {
        const C* begin = s.m_pData;
        return p && begin && std::greater_equal<const C*>()(p, begin) &&
               std::less<const C*>()(p, begin + s.m_nLength);
    }

    /// Units before text's first zero; inside s's own block the count stops
    /// at the end of the block.
    static std::int32_t TextLength(const S& s, const C* text) {
        if (!text)
            return 0;
        if (Owns(s, text)) {
            const C* end = s.m_pData + s.m_nLength;
            const C* p = text;
            while (p != end && *p != C(0))
                ++p;
            return static_cast<std::int32_t>(p - text);
        }
        return CheckedCells(std::int64_t(OvTextUnits(text)));
    }

    /// At most n, and never more than the cells from src to the end of s's
    /// block when src lies inside it.
    static std::int32_t OwnClamp(const S& s, const C* src, std::int32_t n) {
        if (Owns(s, src)) {
            const auto room = static_cast<std::int32_t>(s.m_pData + s.m_nLength - src);
            return n < room ? n : room;
        }
        return n;
    }

    // --- storage ------------------------------------------------------------

    /// Gives a string under construction (null block) `cells` cells, at least
    /// one, holding src[0..n) and the terminator.
    static void Init(S& s, std::int32_t cells, const C* src, std::int32_t n) {
        if (cells < n + 1)
            cells = n + 1;
        s.m_pData = new C[std::size_t(cells)];
        s.m_nLength = cells;
        s.m_nRoom = cells;
        CopyCells(s.m_pData, src, n);
        s.m_pData[n] = C(0);
        s.m_nTextLength = n;
    }

    /// Makes room for end position e: capacity at least e + 1 (exactly, when
    /// it grows, keeping every old cell), then a terminator at e when e lies
    /// beyond the text. The text never shrinks here.
    static void MakeRoom(S& s, std::int64_t e) {
        if (e <= s.m_nTextLength)
            return;
        const std::int32_t cells = CheckedCells(e + 1);
        if (s.m_nLength < cells)
            s.GrowTo(cells);
        s.m_pData[cells - 1] = C(0);
        s.m_nTextLength = cells - 1;
    }

    /// Replaces the `cut` characters at p by src[0..n): the one edit behind
    /// every append, insertion, deletion and assignment. Requires
    /// 0 <= p <= p + cut <= text length and n >= 0; src may lie in s's block.
    static void Splice(S& s, std::int32_t p, std::int32_t cut, const C* src, std::int32_t n) {
        const std::int32_t length = s.m_nTextLength;
        const std::int32_t tail = length - p - cut;
        const std::int32_t newLength = CheckedCells(std::int64_t(length) - cut + n + 1) - 1;
        C* data = s.m_pData;
        if (newLength + 1 > s.m_nRoom) {
            // A new block, the capacity exactly the new size; the old one (which
            // src may point into) is released only after everything is copied.
            const std::int32_t room = OvGrownRoom(s.m_nRoom, newLength + 1);
            std::unique_ptr<C[]> block(new C[std::size_t(room)]);
            CopyCells(block.get(), data, p);
            CopyCells(block.get() + p, src, n);
            CopyCells(block.get() + p + n, data + p + cut, tail);
            block[newLength] = C(0);
            s.AdoptBlock(block.release(), newLength + 1, room);
        } else {
            std::unique_ptr<C[]> held;
            if (n > 0 && Owns(s, src)) {
                held.reset(new C[std::size_t(n)]);
                CopyCells(held.get(), src, n);
                src = held.get();
            }
            if (newLength + 1 > s.m_nLength)
                s.m_nLength = newLength + 1; // the capacity grows inside the block
            MoveCells(data + p + n, data + p + cut, tail);
            CopyCells(data + p, src, n);
            data[newLength] = C(0);
        }
        s.m_nTextLength = newLength;
    }

    /// Constructs s (null block) from src converted by convert(src, n, buffer,
    /// size) into a temporary buffer of bufferSize(n) units: empty for a null
    /// src, a src of 0x3FFFFFFF units or more, or a failed conversion.
    template <class F, class BufferSize, class Convert>
    static void InitConverted(S& s, const F* src, BufferSize bufferSize, Convert convert) {
        std::unique_ptr<C[]> buffer;
        std::size_t size = 0;
        std::ptrdiff_t converted = 0;
        if (src) {
            const std::size_t n = OvTextUnits(src);
            if (n + 1 <= 0x3FFFFFFF) {
                size = bufferSize(n);
                buffer.reset(new C[size]);
                converted = convert(src, n, buffer.get(), size);
            }
        }
        std::int32_t length = 0;
        if (converted > 0) {
            // The text ends at the converted text's terminating zero, which the
            // converters put right behind it (they make no zero of their own).
            length = CheckedCells(std::int64_t(converted) + 1) - 1;
            if (std::size_t(length) + 1 == size) {
                // The text fills the buffer exactly (a single-byte code page
                // always does): the buffer is the exact block Init would copy
                // it into, so it becomes the storage itself.
                s.m_pData = buffer.release();
                s.m_nLength = length + 1;
                s.m_nRoom = length + 1;
                s.m_nTextLength = length;
                return;
            }
        }
        Init(s, length + 1, buffer.get(), length);
    }

    static void ReAllocate(S& s, std::int32_t n, bool keep) {
        if (n < 0)
            n = 0;
        const std::int32_t cells = CheckedCells(std::int64_t(n) + 1);
        const bool replaced = cells != s.m_nLength;
        s.OvArray<C>::ReAllocate(cells, keep);
        if (s.m_nTextLength > n)
            s.m_nTextLength = n;
        if (replaced && !keep)
            std::memset(s.m_pData, 0, sizeof(C) * (std::size_t(s.m_nTextLength) + 1));
        s.m_pData[n] = C(0);
        s.m_pData[s.m_nTextLength] = C(0);
    }
    static void FreeExtra(S& s) { s.OvArray<C>::ReAllocate(s.m_nTextLength + 1, true); }
    static void Reset(S& s) {
        s.m_pData[0] = C(0);
        s.m_nTextLength = 0;
    }

    // --- the base array's operations ----------------------------------------

    /// Runs op, an operation of the base array on s's cells, then keeps the
    /// string whole whatever op did to them (also when op throws): at least
    /// one cell, the text cut to the cells left, a zero behind it. When op may
    /// release the block (mayRelease), a cell is held ready beforehand, so
    /// that mending never allocates.
    template <class Op>
    static auto OnCells(S& s, bool mayRelease, Op op) -> decltype(op()) {
        struct Mend {
            S& s;
            std::unique_ptr<C[]> spare;
            ~Mend() { KeepText(s, spare); }
        } mend{s, std::unique_ptr<C[]>(mayRelease ? new C[1] : nullptr)};
        return op();
    }
    static void KeepText(S& s, std::unique_ptr<C[]>& spare) noexcept {
        if (!s.m_pData) {
            if (!spare)
                return; // only an op that said it cannot release gets here
            s.AdoptBlock(spare.release(), 1);
        }
        if (s.m_nTextLength > s.m_nLength - 1)
            s.m_nTextLength = s.m_nLength - 1;
        s.m_pData[s.m_nTextLength] = C(0);
    }
    static void SetAll(S& s, C value) {
        OnCells(s, false, [&] { s.OvArray<C>::SetAll(value); });
    }
    static void InsertHead(S& s, C value) {
        OnCells(s, false, [&] { s.OvArray<C>::InsertHead(value); });
    }
    static void FindOrInsertHead(S& s, C value) {
        OnCells(s, false, [&] { s.OvArray<C>::FindOrInsertHead(value); });
    }
    static void DelHead(S& s) {
        OnCells(s, s.m_nLength <= 1, [&] { s.OvArray<C>::DelHead(); });
    }
    static void DelTail(S& s) {
        OnCells(s, s.m_nLength <= 1, [&] { s.OvArray<C>::DelTail(); });
    }
    /// value is taken by value: it may have been a cell of s.
    static std::int32_t FindDel(S& s, C value) {
        const bool all = std::count(s.m_pData, s.m_pData + s.m_nLength, value) == s.m_nLength;
        return OnCells(s, all, [&] { return s.OvArray<C>::FindDel(value); });
    }
    template <class Order>
    static void Sort(S& s, Order order) {
        OnCells(s, false, [&] { s.OvArray<C>::Sort(order); });
    }
    /// A throwing compare puts the cells back as they were (the merge alone would leave
    /// some order of them, and the terminator's cell could move into the text).
    template <class Order>
    static void StableSort(S& s, Order order) {
        if (std::is_same<Order, bool>::value || s.m_nLength < 2) {
            OnCells(s, false, [&] { s.OvArray<C>::StableSort(order); });
        } else {
            const auto n = std::size_t(s.m_nLength);
            const std::unique_ptr<C[]> kept(new C[n]);
            std::memcpy(kept.get(), s.m_pData, n * sizeof(C));
            OnCells(s, false, [&] {
                try {
                    s.OvArray<C>::StableSort(order);
                } catch (...) {
                    std::memcpy(s.m_pData, kept.get(), n * sizeof(C));
                    throw;
                }
            });
        }
    }

    // --- the protected operations -------------------------------------------

    static void SetEnd(S& s, std::int32_t n) {
        if (n < 0 || n >= s.m_nLength)
            return;
        s.m_pData[n] = C(0);
        s.m_nTextLength = n;
    }
    static void SetLength(S& s, std::int32_t n) {
        if (n < 0)
            return;
        const std::int32_t cells = CheckedCells(std::int64_t(n) + 1);
        if (s.m_nLength < cells)
            s.GrowTo(cells);
        s.m_pData[n] = C(0);
        s.m_nTextLength = n;
    }
    static void CopyIn(S& s, const C* src, std::int32_t p, std::int32_t n) {
        if (!src || n <= 0 || p < 0 || p > s.m_nTextLength)
            return;
        n = OwnClamp(s, src, n);
        const std::int32_t over = s.m_nTextLength - p;
        Splice(s, p, n < over ? n : over, src, n);
    }
    static void CopyIn(S& s, const C* src, std::int32_t p) {
        CopyIn(s, src, p, TextLength(s, src));
    }
    static void CopyWithin(S& s, std::int32_t from, std::int32_t to, std::int32_t n) {
        if (from < 0 || to < 0 || n < 0)
            return;
        MakeRoom(s, std::int64_t(to) + n);
        if (from >= s.m_nLength)
            return;
        if (n > s.m_nLength - from)
            n = s.m_nLength - from;
        MoveCells(s.m_pData + to, s.m_pData + from, n);
    }

    // --- assignment and appending -------------------------------------------

    static void Assign(S& s, const S& t) {
        if (&s != &t)
            Splice(s, 0, s.m_nTextLength, t.m_pData, t.m_nTextLength);
    }
    static void Assign(S& s, const C* text) {
        Splice(s, 0, s.m_nTextLength, text, TextLength(s, text));
    }
    static void Append(S& s, C c) { Splice(s, s.m_nTextLength, 0, &c, 1); }
    static void Append(S& s, const C* text) {
        Splice(s, s.m_nTextLength, 0, text, TextLength(s, text));
    }
    static void Append(S& s, const S& t) {
        Splice(s, s.m_nTextLength, 0, t.m_pData, t.m_nTextLength);
    }

    // --- editing ------------------------------------------------------------

    static std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
        return v < lo ? lo : v > hi ? hi : v;
    }

    static void Insert(S& s, std::int32_t p, C c) {
        if (p >= 0 && p <= s.m_nTextLength)
            Splice(s, p, 0, &c, 1);
    }
    static bool Insert(S& s, std::int32_t p, const S& t) {
        if (p < 0 || p > s.m_nTextLength)
            return false;
        Splice(s, p, 0, t.m_pData, t.m_nTextLength);
        return true;
    }
    static void Del(S& s, std::int32_t p) {
        if (p >= 0 && p < s.m_nTextLength)
            Splice(s, p, 1, nullptr, 0);
    }
    static void Del(S& s, std::int32_t from, std::int32_t to) {
        from = from < 0 ? 0 : from;
        to = to >= s.m_nTextLength ? s.m_nTextLength - 1 : to;
        if (from <= to)
            Splice(s, from, to - from + 1, nullptr, 0);
    }
    static void DelLeft(S& s, std::int32_t n) {
        Splice(s, 0, Clamp(n, 0, s.m_nTextLength), nullptr, 0);
    }
    static void DelRight(S& s, std::int32_t n) {
        SetEnd(s, s.m_nTextLength - Clamp(n, 0, s.m_nTextLength));
    }

    // --- slicing ------------------------------------------------------------

    /// A new string of exactly n + 1 cells holding src[0..n).
    static S Slice(const C* src, std::int32_t n) {
        S out(n);
        CopyCells(out.m_pData, src, n);
        out.m_pData[n] = C(0);
        out.m_nTextLength = n;
        return out;
    }
    static S Left(const S& s, std::int32_t n) {
        return Slice(s.m_pData, Clamp(n, 0, s.m_nTextLength));
    }
    static S Right(const S& s, std::int32_t n) {
        n = Clamp(n, 0, s.m_nTextLength);
        return Slice(s.m_pData + s.m_nTextLength - n, n);
    }
    static S Mid(const S& s, std::int32_t from, std::int32_t to) {
        from = from < 0 ? 0 : from;
        to = to >= s.m_nTextLength ? s.m_nTextLength - 1 : to;
        if (to < from)
            return Slice(s.m_pData, 0);
        return Slice(s.m_pData + from, to - from + 1);
    }
    /// a[0..n) followed by b[0..m), in a new string of exactly n + m + 1 cells.
    static S Join(const C* a, std::int32_t n, const C* b, std::int32_t m) {
        const std::int32_t length = CheckedCells(std::int64_t(n) + m + 1) - 1;
        S out(length);
        CopyCells(out.m_pData, a, n);
        CopyCells(out.m_pData + n, b, m);
        out.m_pData[length] = C(0);
        out.m_nTextLength = length;
        return out;
    }
    static S Plus(const S& s, const S& t) {
        return Join(s.m_pData, s.m_nTextLength, t.m_pData, t.m_nTextLength);
    }

    // --- order, case and search ---------------------------------------------

    static void Reverse(S& s, std::int32_t from, std::int32_t to) {
        const std::int32_t length = s.m_nTextLength;
        if (to == -1)
            to = length - 1;
        if (from < 0 || from >= length || to < 0 || to >= length)
            return;
        for (C* data = s.m_pData; from < to; ++from, --to) {
            const C held = data[from];
            data[from] = data[to];
            data[to] = held;
        }
    }
    /// ASCII letters first .. first + 25 of the text move by shift; no locale
    /// or table is consulted.
    static void ShiftLetters(S& s, C first, int shift) {
        for (std::int32_t i = 0; i < s.m_nTextLength; ++i)
            if (s.m_pData[i] >= first && s.m_pData[i] <= C(first + 25))
                s.m_pData[i] = static_cast<C>(s.m_pData[i] + shift);
    }
    static void MakeUpper(S& s) { ShiftLetters(s, C('a'), -32); }
    static void MakeLower(S& s) { ShiftLetters(s, C('A'), 32); }
    static std::int32_t Find(const S& s, C c, std::int32_t from, std::int32_t to) {
        if (to == -1 || to >= s.m_nTextLength)
            to = s.m_nTextLength - 1;
        for (std::int32_t i = from < 0 ? 0 : from; i <= to; ++i)
            if (s.m_pData[i] == c)
                return i;
        return -1;
    }
    static std::int32_t ReverseFind(const S& s, C c) {
        for (std::int32_t i = s.m_nTextLength - 1; i >= 0; --i)
            if (s.m_pData[i] == c)
                return i;
        return -1;
    }
    /// Difference of the first differing pair of units (as unsigned values)
    /// of s's zero-terminated text and text; 0 when equal. Null is empty.
    static int Compare(const S& s, const C* text) {
        static const C empty[1] = {C(0)};
        const C* a = s.m_pData;
        const C* b = text ? text : empty;
        for (;; ++a, ++b) {
            const Unit ua = static_cast<Unit>(*a), ub = static_cast<Unit>(*b);
            if (ua != ub)
                return ua < ub ? -1 : 1;
            if (ua == 0)
                return 0;
        }
    }

    // --- number text --------------------------------------------------------

    static void AppendInt(S& s, int v) {
        C text[32];
        OvIntToText(v, text);
        Append(s, text);
    }
    static void AppendFixed(S& s, double x) {
        static const C kFixed[] = {C('%'), C('f'), C(0)};
        S fixed;
        fixed.Format(kFixed, x);
        Append(s, fixed);
        // At least one digit stays behind a '.'; the rule looks at the whole text.
        std::int32_t n = s.m_nTextLength;
        while (n >= 2 && s.m_pData[n - 1] == C('0') && s.m_pData[n - 2] != C('.'))
            --n;
        SetEnd(s, n);
    }
    static bool IsIntNumber(const S& s) {
        static const C kZero[] = {C('0'), C(0)};
        return Compare(s, kZero) == 0 || OvTextToInt(s.m_pData) != 0;
    }
    static void Format(S& s, const C* pattern, va_list args) {
        // Formatted aside first, so that an argument may point into this string.
        C text[kOvFormatLimit + 1];
        const std::int32_t written = OvFormatText(text, pattern, args);

        // The block first: when it cannot be had, the text stays as it was.
        s.OvArray<C>::ReAllocate(kOvFormatLimit + 1, false);
        SetEnd(s, 0);
        s.m_pData[kOvFormatLimit] = C(0);
        std::copy(text, text + written + 1, s.m_pData);
        s.m_nTextLength = static_cast<std::int32_t>(std::find(text, text + written, C(0)) - text);
    }

    // --- pattern search and replace -----------------------------------------

    static void CreateNextTable(const S& s, std::int32_t* next) {
        OvCreateNextTable(s.m_pData, s.m_nTextLength, next);
    }
    static std::int32_t Find(const S& s, const S& pattern, std::int32_t from, std::int32_t to) {
        return OvSearchFirst(s.m_pData, s.m_nTextLength, pattern.m_pData, pattern.m_nTextLength,
                             from, to);
    }
    static std::int32_t FindAll(const S& s, const S& pattern, OvQuene<std::int32_t>& positions,
                                std::int32_t from, std::int32_t to) {
        return OvSearchAll(s.m_pData, s.m_nTextLength, pattern.m_pData, pattern.m_nTextLength, from,
                           to, positions);
    }
    static std::int32_t Replace(S& s, const S& oldText, const S& newText, std::int32_t from,
                                std::int32_t to) {
        OvListQuene<std::int32_t> positions;
        const std::int32_t count = FindAll(s, oldText, positions, from, to);
        if (count <= 0)
            return count;

        // The new text is built from the former block, which stays in place
        // until it is complete: oldText or newText may be this very string.
        const C* former = s.m_pData;
        const std::int32_t formerLength = s.m_nTextLength;
        const std::int32_t oldLength = oldText.m_nTextLength;
        const C* replacement = newText.m_pData;
        const std::int32_t replacementLength = newText.m_nTextLength;
        const std::int32_t cells = CheckedCells(
            std::int64_t(formerLength) + std::int64_t(count) * (replacementLength - oldLength) + 1);

        std::unique_ptr<C[]> block(new C[std::size_t(cells)]);
        C* out = block.get();
        std::int32_t prev = 0;
        for (std::int32_t p; positions.Pop(p);) {
            out = std::copy(former + prev, former + p, out);
            out = std::copy(replacement, replacement + replacementLength, out);
            prev = p + oldLength;
        }
        out = std::copy(former + prev, former + formerLength, out);
        *out = C(0);
        s.AdoptBlock(block.release(), cells);
        s.m_nTextLength = cells - 1;
        return count;
    }
};

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVSTRINGCORE_H
