// OvStringCore.h - the logic that OvStringA and OvStringW share, written
// once for both character types (not part of the public interface).
//
// OvStringCore<S, C> is a friend of the string class S (character C) and
// works on its fields directly: the base array's block (m_pData, m_nLength
// cells, the capacity) and the string's text length. Each string member is
// a one-line call into it:
//
//   OvStringA& OvStringA::operator<<(const OvStringA& t) {
//       Core::Append(*this, t);
//       return *this;
//   }
//
// Every edit keeps the invariant capacity >= text length + 1 with a zero in
// cell [text length], grows the block to exactly the size the new text
// needs (never more), and costs at most one allocation and one copy of each
// kept character. A source pointer that lies inside the string's own block
// is read as it was before the call and never beyond the block.

#ifndef ORVANBASE_TEXT_OVSTRINGCORE_H
#define ORVANBASE_TEXT_OVSTRINGCORE_H

#include "text/OvArray.h"

#include <algorithm>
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
        return CheckedCells(std::int64_t(std::char_traits<C>::length(text)));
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
            s.OvArray<C>::ReAllocate(cells, true);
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
        if (newLength + 1 > s.m_nLength) {
            // A new block of exactly the new size; the old one (which src may
            // point into) is released only after everything is copied.
            std::unique_ptr<C[]> block(new C[std::size_t(newLength) + 1]);
            CopyCells(block.get(), data, p);
            CopyCells(block.get() + p, src, n);
            CopyCells(block.get() + p + n, data + p + cut, tail);
            block[newLength] = C(0);
            s.AdoptBlock(block.release(), newLength + 1);
        } else {
            std::unique_ptr<C[]> held;
            if (n > 0 && Owns(s, src)) {
                held.reset(new C[std::size_t(n)]);
                CopyCells(held.get(), src, n);
                src = held.get();
            }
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
            const std::size_t n = std::char_traits<F>::length(src);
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
            s.OvArray<C>::ReAllocate(cells, true);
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
    /// A new string of exactly the joined length + 1 cells.
    static S Plus(const S& s, const S& t) {
        const std::int32_t n =
            CheckedCells(std::int64_t(s.m_nTextLength) + t.m_nTextLength + 1) - 1;
        S out(n);
        CopyCells(out.m_pData, s.m_pData, s.m_nTextLength);
        CopyCells(out.m_pData + s.m_nTextLength, t.m_pData, t.m_nTextLength);
        out.m_pData[n] = C(0);
        out.m_nTextLength = n;
        return out;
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
    static void MakeUpper(S& s) {
        for (std::int32_t i = 0; i < s.m_nTextLength; ++i)
            if (s.m_pData[i] >= C('a') && s.m_pData[i] <= C('z'))
                s.m_pData[i] = static_cast<C>(s.m_pData[i] - 32);
    }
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
};

} // namespace ov_detail

#endif // ORVANBASE_TEXT_OVSTRINGCORE_H
