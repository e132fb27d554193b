// SPDX-License-Identifier: MIT
// OvFuzzSeqCommonOps.h - the sequence fuzzer's operations of the interface
// every sequence shares: searches, binary searches, sorts, slices, copies,
// lengths and the array family's own members.

#ifndef ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCOMMONOPS_H
#define ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCOMMONOPS_H

#include "OvFuzzSeqChecks.h"

namespace ov_fuzz::seq {

// The operations that every container kind runs, each a function over the
// fixture that runs one operation on a container and its model.

template <class C>
void CursorDataOp(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    // Out means -1 for a list, but for an array also the length or an index beyond either end, so
    // the slot lookup below must not be reached in that state.
    if (m.IsOut()) {
        (void)c.GetCurData(); // safe whatever it returns
        if constexpr (!T::owning)
            c.SetCurData(f.Make(f.Key())); // does nothing with the cursor out
        return;
    }
    Slot& s = m.v[std::size_t(m.cur)];
    OV_FUZZ_CHECK(SlotOf(c.GetCurData()).Same(s));
    // An owning entry is written only while it is empty, so the call displaces no object and the
    // model needs no rule for who would delete it. A plain entry is overwritten whatever it holds.
    if constexpr (T::owning) {
        if (!s.full) {
            E e = f.Make(f.Key());
            s = SlotOf(e);
            c.SetCurData(e);
        }
    } else {
        E e = f.Make(f.Key());
        s = SlotOf(e);
        c.SetCurData(e);
    }
}

// The expected index comes from a plain linear scan. The model's cursor stays untouched, so these
// searches are expected to leave the container's cursor where it was.
template <class C>
void FindOps(SeqFixture<C>& f, C& c, Model& m, std::int32_t from, std::int32_t to) {
    using T = Traits<C>;
    using E = typename T::E;
    const std::int32_t n = m.Len();
    if constexpr (T::owning) {
        // The pointer-level Find: the pointer of a random entry, or null.
        const std::vector<E> items = f.Items(c);
        // Index -1, the one choice when the container is empty, searches for null. The scan
        // compares pointers instead of trusting j, because several entries may be null: for A,
        // null, B, null and j = 3, a search from 0 must give 1.
        const std::int32_t j = f.m_in.Range(-1, n - 1);
        E p = j >= 0 ? items[std::size_t(j)] : nullptr;
        const std::int32_t end = (to < 0 || to >= n) ? n - 1 : to;
        std::int32_t want = -1;
        for (std::int32_t i = std::max(from, 0); from >= 0 && i <= end; ++i)
            if (items[std::size_t(i)] == p) {
                want = i;
                break;
            }
        OV_FUZZ_CHECK(c.Find(p, from, to) == want);
    } else {
        const int x = f.Key();
        const std::int32_t end = (to < 0 || to >= n) ? n - 1 : to;
        std::int32_t want = -1;
        // A negative start finds nothing; it is not moved up to 0. The test sits in the loop
        // condition, so the model is not indexed with it.
        for (std::int32_t i = from; from >= 0 && i <= end; ++i)
            if (m.Key(i) == x) {
                want = i;
                break;
            }
        OV_FUZZ_CHECK(c.Find(FuzzValue(x, 0), from, to) == want);
        // Only -1 stands for the end here.
        VectorQueue q;
        // Up to two entries already in the queue show that the search appends without clearing,
        // and that it returns the queue's whole size. With two of them and hits at 1 and 4, the
        // queue is -7, -7, 1, 4 and the result is 4.
        const std::int32_t pre = f.m_in.Range(0, 2);
        for (std::int32_t k = 0; k < pre; ++k)
            q.items.push_back(-7);
        std::vector<std::int32_t> hits(q.items);
        // With five elements and to = -2, the search above runs through index 4, while this one
        // keeps -2 as its end and finds nothing.
        const std::int32_t endAll = (to == -1 || to >= n) ? n - 1 : to;
        for (std::int32_t i = from; from >= 0 && i <= endAll; ++i)
            if (m.Key(i) == x)
                hits.push_back(i);
        OV_FUZZ_CHECK(c.Find(FuzzValue(x, 0), q, from, to) == std::int32_t(hits.size()));
        OV_FUZZ_CHECK(q.items == hits);
    }
}

// Unlike Find, this search moves the cursor, so the model walks with its own: it stops on the
// match, or runs out at the length for an array and at -1 for a list. An invalid start fails at
// once, and an array's cursor then keeps that start value.
template <class C>
void FindToOp(SeqFixture<C>& f, C& c, Model& m, std::int32_t from) {
    using T = Traits<C>;
    using E = typename T::E;
    if constexpr (T::owning) {
        const std::vector<E> items = f.Items(c);
        const std::int32_t j = f.m_in.Range(-1, m.Len() - 1);
        E p = j >= 0 ? items[std::size_t(j)] : nullptr;
        bool want = false;
        for (m.MoveTo(from); !m.IsOut(); m.MoveToNext())
            if (items[std::size_t(m.cur)] == p) {
                want = true;
                break;
            }
        OV_FUZZ_CHECK(c.FindTo(p, from) == want);
    } else {
        const int x = f.Key();
        bool want = false;
        for (m.MoveTo(from); !m.IsOut(); m.MoveToNext())
            if (m.Key(m.cur) == x) {
                want = true;
                break;
            }
        OV_FUZZ_CHECK(c.FindTo(FuzzValue(x, 0), from) == want);
    }
}

// In every branch the cursor moves only when something is inserted, to the new element. A match
// leaves cursor and contents alone.
template <class C>
void FindOrOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    if (!f.Room(m))
        return;
    if constexpr (T::owning) {
        // The fresh tag makes the inserted copy recognisable: copying keeps key and tag, so the
        // slot of x also describes the copy that the list makes.
        if constexpr (T::list) {
            // By the objects: a copy of x is inserted when no object equals it.
            const FuzzObj x(f.Key(), ++f.m_tag);
            std::int32_t found = -1;
            for (std::int32_t i = 0; i < m.Len() && found < 0; ++i)
                if (m.v[std::size_t(i)].full && m.Key(i) == x.key)
                    found = i;
            if (f.m_in.Bool()) {
                if (found < 0) {
                    m.InsertAt(m.Len(), SlotOf(&x));
                    m.cur = m.Len() - 1;
                    found = m.cur;
                }
                OV_FUZZ_CHECK(c.FindDataOrAppend(x) == found);
            } else {
                if (found < 0) {
                    m.InsertAt(0, SlotOf(&x));
                    m.cur = 0;
                }
                c.FindDataOrInsertHead(x);
            }
        } else {
            // Pointer level: a new object is never found and is appended.
            E e = f.Make(f.Key());
            m.InsertAt(m.Len(), SlotOf(e));
            m.cur = m.Len() - 1;
            OV_FUZZ_CHECK(c.FindOrAppend(e) == m.cur);
        }
    } else {
        // The element gets its own tag even if its key is already present. Should the container
        // store it in place of the equal one, the tags would differ from the model.
        const E e = f.Make(f.Key());
        std::int32_t found = -1;
        for (std::int32_t i = 0; i < m.Len() && found < 0; ++i)
            if (m.Key(i) == e.key)
                found = i;
        if (f.m_in.Bool()) {
            if (found < 0) {
                m.InsertAt(m.Len(), SlotOf(e));
                m.cur = m.Len() - 1;
                found = m.cur;
            }
            OV_FUZZ_CHECK(c.FindOrAppend(e) == found);
        } else {
            if (found < 0) {
                m.InsertAt(0, SlotOf(e));
                m.cur = 0;
            }
            c.FindOrInsertHead(e);
        }
    }
}

template <class C>
void FindDelOp(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    if constexpr (T::owning) {
        if (f.m_in.Bool()) { // FindDel of a pointer: its entry, or a foreign object
            const std::vector<E> items = f.Items(c);
            const std::int32_t j = f.m_in.Range(-1, m.Len() - 1);
            std::unique_ptr<FuzzObj> foreign;
            E p = j >= 0 ? items[std::size_t(j)] : nullptr;
            if (!p) {
                foreign.reset(new FuzzObj(0, ++f.m_tag));
                p = foreign.get();
            }
            // An index that lands on an empty entry counts as no match, since p was replaced by
            // the foreign object above. That object stays owned by the unique_ptr, so FindDel must
            // leave it alive.
            const std::int32_t i = j >= 0 && items[std::size_t(j)] ? j : -1;
            if (i >= 0) {
                // Del moves the cursor to the entry and then one back, so deleting entry 2 leaves
                // it on 1. Without a match an array keeps its cursor.
                m.Del(std::int32_t(std::find(items.begin(), items.end(), p) - items.begin()));
            } else if (T::list) {
                m.WalkedOut(); // the list walks to the end
            }
            OV_FUZZ_CHECK(c.FindDel(p) == (i >= 0 ? 1 : 0));
            return;
        }
        // FindDataDel by the objects; empty entries never match.
        const FuzzObj x(f.Key(), 0);
        std::int32_t count = 0;
        // DelCur steps back, so the next move lands on the element that closed the gap. For keys
        // 3, 3, 5 and x = 3 the cursor goes 0, -1, 0, -1, 0 and then out, with a count of 2.
        // Stepping on without this would skip the second 3.
        for (m.MoveToFirst(); !m.IsOut(); m.MoveToNext())
            if (m.v[std::size_t(m.cur)].full && m.Key(m.cur) == x.key) {
                m.DelCur();
                ++count;
            }
        OV_FUZZ_CHECK(c.FindDataDel(x) == count);
    } else {
        const int x = f.Key();
        std::int32_t count = 0;
        for (m.MoveToFirst(); !m.IsOut(); m.MoveToNext())
            if (m.Key(m.cur) == x) {
                m.DelCur();
                ++count;
            }
        // x may be an element of the sequence itself.
        const std::int32_t self = f.m_in.Range(0, c.GetLength());
        if (self < c.GetLength() && f.m_in.Bool() && c.GetAt(self).key == x)
            OV_FUZZ_CHECK(c.FindDel(c.GetAt(self)) == count);
        else
            OV_FUZZ_CHECK(c.FindDel(FuzzValue(x, 0)) == count);
    }
}

// Searches by key over a random range, sorted first or left as it is. The model repeats the
// halving steps, so it has an answer for unsorted input as well.
template <class C>
void BinaryOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    const std::int32_t n = m.Len();
    if (m.HasEmpty())
        return; // the object searches need an object in every entry they touch
    // Mostly sorted input, so that the found paths are taken too.
    if (f.m_in.Bool() && n >= 2) {
        m.StableSort(true);
        m.CursorAfterSort();
        if constexpr (T::owning)
            c.Sort(true);
        else
            c.Sort(true);
    }
    const int x = f.Key();
    const std::int32_t from = f.m_in.Bool() ? 0 : f.m_in.Range(-1, n);
    const std::int32_t to = f.m_in.Bool() ? -1 : f.m_in.Range(-2, n);
    // BFind leaves the cursor alone; BFindTo moves it with each probe, and where it stops is part
    // of the result. For keys 1, 3, 5 and x = 4 it returns false with the cursor on 2, the place
    // where 4 belongs.
    if (f.m_in.Bool()) {
        const std::int32_t want = m.BFind(x, from, to);
        if constexpr (T::owning)
            OV_FUZZ_CHECK(c.BFindData(FuzzObj(x, 0), from, to) == want);
        else
            OV_FUZZ_CHECK(c.BFind(FuzzValue(x, 0), from, to) == want);
    } else {
        const bool want = m.BFindTo(x, from, to);
        if constexpr (T::owning)
            OV_FUZZ_CHECK(c.BFindDataTo(FuzzObj(x, 0), from, to) == want);
        else
            OV_FUZZ_CHECK(c.BFindTo(FuzzValue(x, 0), from, to) == want);
    }
}

template <class C>
void SortIntoOp(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    if (!f.Room(m) || m.HasEmpty())
        return;
    if (f.m_in.Bool() && m.Len() >= 2) {
        m.StableSort(true);
        m.CursorAfterSort();
        c.Sort(true);
    }
    const bool allowEqual = f.m_in.Bool();
    E e = f.Make(f.Key());
    // With allowEqual the new element goes behind its equals: 3 into 1, 3, 3, 5 lands at index 3.
    // Otherwise an equal key refuses it, and an owning container has then not taken the object.
    const bool want = m.SortInto(SlotOf(e), allowEqual);
    const bool got = c.SortInto(e, allowEqual);
    OV_FUZZ_CHECK(got == want);
    if constexpr (T::owning) {
        if (!got)
            f.Drop(e); // stays the caller's
    }
}

template <class C>
void SortOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    const int kind = f.m_in.Byte() % 4;
    const std::int32_t n = m.Len();
    if constexpr (T::owning) {
        if (kind == 0) { // by the objects, empty entries last
            const bool asc = f.m_in.Bool();
            m.StableSort(asc);
            // A list holding empty entries ends this sort on its last entry instead of out: 4 for
            // a length of 5. CursorAfterSort does not cover that case, and arrays keep their
            // cursor.
            if (T::list && n >= 2) {
                const bool empties = m.HasEmpty();
                m.cur = empties ? n - 1 : -1;
            }
            c.Sort(asc);
        } else if (kind == 1) { // a function of two pointers
            m.StableSort(true);
            m.CursorAfterSort();
            c.Sort(&PtrAscending);
        } else if (kind == 2) { // a function of two objects
            // The function takes references to objects, so lists with empty entries sit this out.
            // Arrays run with them, and the model expects them last.
            if (T::list && m.HasEmpty())
                return;
            m.StableSort(true);
            m.CursorAfterSort();
            c.Sort(&ObjAscending);
        } else if constexpr (!T::list) {
            const bool asc = f.m_in.Bool();
            m.StableSort(asc);
            c.SortEx(asc);
        }
    } else {
        if (kind == 3) {
            // Not an ordering: the sort must end with the same elements.
            std::vector<int> before;
            for (const Slot& s : m.v)
                before.push_back(s.tag);
            c.Sort(&ValueCyclic);
            std::vector<int> after;
            for (const FuzzValue& e : f.Items(c))
                after.push_back(e.tag);
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            OV_FUZZ_CHECK(before == after);
            // The resulting order cannot be predicted, so the slots are marked open for the check
            // to take over from the container. Left known, they would hold it to the order before
            // the sort.
            for (Slot& s : m.v)
                s.known = false;
            m.CursorAfterSort();
            return;
        }
        const bool asc = kind != 1;
        // Equal keys keep their order in both directions: a descending sort of 5a, 5b, 7 gives 7,
        // 5a, 5b. The tags reveal a sort that merely reverses an ascending result.
        m.StableSort(asc);
        m.CursorAfterSort();
        if (kind == 2)
            c.Sort(asc);
        else
            c.Sort(asc ? &ValueAscending : &ValueDescending);
    }
}

/// The slices of c fill o (or c itself, which does nothing).
template <class C>
void SliceOps(SeqFixture<C>& f, C& c, Model& m, C& o, Model& mo) {
    const std::int32_t n = m.Len();
    const int kind = f.m_in.Byte() % 3;
    const bool self = (f.m_in.Byte() & 7) == 0;
    std::int32_t from = 0, count = 0;
    if (kind == 0) {
        count = std::clamp(f.m_in.Range(-1, n + 1), 0, n);
    } else if (kind == 1) {
        count = std::clamp(f.m_in.Range(-1, n + 1), 0, n);
        from = n - count;
    } else {
        // Both ends are cut to the valid range, and crossed ends give an empty slice. With five
        // elements, -1 to 5 becomes 0 to 4, and 3 to 1 becomes a count of 0 passed on as Mid(3,
        // 2).
        std::int32_t first = f.m_in.Range(-1, n), last = f.m_in.Range(-2, n);
        first = std::max(first, 0);
        last = std::min(last, n - 1);
        from = first;
        count = last >= first ? last - first + 1 : 0;
    }
    C& out = self ? c : o;
    // The arguments again, as the call takes them.
    if (!self) {
        // The target loses its old contents and gets exactly the space it needs, without the alloc
        // unit on top. When c is its own target, neither model changes.
        mo.v.assign(m.v.begin() + from, m.v.begin() + from + count);
        mo.space = count;
        mo.WalkedOut();
    }
    if (kind == 0)
        c.Left(count, out);
    else if (kind == 1)
        c.Right(count, out);
    else
        c.Mid(from, from + count - 1, out);
}

template <class C>
void CopyOps(SeqFixture<C>& f, C& c, Model& m, C& o, Model& mo) {
    using T = Traits<C>;
    using E = typename T::E;
    const int kind = f.m_in.Byte() % 5;
    if (kind == 0) { // copy construction
        C copy(c);
        Model mc = m;
        // The order matters: the copying walk ends out, then an index rebuild moves the cursor.
        // For 30 elements an indexed list ends on 25, for an empty one it stays out.
        mc.WalkedOut();
        mc.Rebuilt(0);
        mc.space = mc.Len();
        // The copy starts with the default alloc unit, whatever the source was set to.
        mc.unit = 10;
        f.Check(copy, mc);
        if constexpr (T::owning) {
            // The copy must own objects of its own. A pointer shared with the source would be
            // deleted twice, once by each container.
            const std::vector<E> mine = f.Items(c);
            for (FuzzObj* p : f.Items(copy))
                OV_FUZZ_CHECK(
                    !p || (p->IsAlive() && std::find(mine.begin(), mine.end(), p) == mine.end()));
        }
        return;
    }
    if (kind == 1 || kind == 2) { // o = c, o.DeepCopy(c), assignment through the base
        const bool self = (f.m_in.Byte() & 7) == 0;
        C& src = self ? o : c;
        if (!self) {
            mo.v = m.v;
            mo.space = mo.Len();
            mo.WalkedOut();
        }
        // This holds for self-assignment too, where the contents stay but the index is still
        // rebuilt.
        if (kind == 1 && IsIndexed<C>::value)
            mo.Rebuilt(0); // an indexed list's assignment rebuilds its index
        if (kind == 1)
            o = src;
        else if (f.m_in.Bool())
            o.DeepCopy(src);
        else
            AssignThroughTheBase(f, o, mo, src, self);
        return;
    }
    // o << c, or c << c, which doubles c.
    const bool self = (f.m_in.Byte() & 3) == 0;
    Model& md = self ? m : mo;
    C& dst = self ? c : o;
    // A copy is needed because m and md are the same model when c is appended to itself, and a
    // vector cannot insert a range of its own elements.
    const std::vector<Slot> add = m.v;
    if (md.Len() + std::int32_t(add.size()) > kMaxLength)
        return;
    const std::int32_t old = md.Len();
    md.v.insert(md.v.end(), add.begin(), add.end());
    // An owning array that receives nothing keeps its spare space, while a plain one is cut to its
    // exact length even then.
    if (!T::owning || !add.empty())
        md.space = md.Len();
    (void)old;
    md.WalkedOut();
    dst << c;
}

/// OvDynArrayBase<E>& o = src, which copies as DeepCopy does; a plain sequence is also
/// given src's elements in an array or a list of another kind, an owner a plain view of
/// some of its own pointers, reversed (those it leaves out are deleted).
template <class C>
void AssignThroughTheBase(SeqFixture<C>& f, C& o, Model& mo, const C& src, bool self) {
    using T = Traits<C>;
    using E = typename T::E;
    // The reference makes the assignments below use the base class's operator instead of the one
    // of C. For plain elements the caller has already given mo the contents of src.
    OvDynArrayBase<E>& base = o;
    if (!self && f.m_in.Bool()) {
        if constexpr (T::owning) {
            const std::vector<E> mine = f.Items(o);
            OvDynArray<E> view;
            mo.v.clear();
            // If o holds A, B, C and the draws keep C and A, the view is C, A; o must end in that
            // order and delete B. Here src plays no part.
            for (auto p = mine.rbegin(); p != mine.rend(); ++p)
                if (f.m_in.Bool()) {
                    view.Append(*p);
                    mo.v.push_back(SlotOf(*p));
                }
            mo.space = mo.Len();
            mo.WalkedOut();
            base = view;
        } else if (f.m_in.Bool()) {
            base = OvDynArray<E>(src);
        } else {
            base = OvDList<E>(src);
        }
        return;
    }
    base = src;
}

template <class C>
bool Equal(const C& a, const C& b) {
    return a == b;
}
// Follows the elements' own ==, which ignores tags: key 4 with tag 2 equals key 4 with tag 9. An
// empty entry equals only another empty one.
inline bool ModelEqual(const Model& a, const Model& b) {
    if (a.Len() != b.Len())
        return false;
    for (std::int32_t i = 0; i < a.Len(); ++i) {
        const Slot &x = a.v[std::size_t(i)], &y = b.v[std::size_t(i)];
        if (x.full != y.full || (x.full && x.key != y.key))
            return false;
    }
    return true;
}

template <class C>
void SetLengthOp(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    const std::int32_t n = m.Len();
    const std::int32_t k = f.m_in.Range(-1, n + 5);
    const bool keep = f.m_in.Bool();
    if (k > kMaxLength)
        return;
    const std::int32_t len = k < 0 ? 0 : k;
    if (m.IsArray()) {
        // The cursor keeps the old length even if the array grows past it: three objects set to
        // length 5 without keep give five empty entries, space 5 and a cursor on 3, which is then
        // a valid position.
        if (T::owning && !keep)
            m.cur = n; // the objects are released in a walk that ends out
        if (T::owning && keep && len == n) {
            // nothing at all, not even an exact reallocation
        } else {
            if (!keep)
                for (Slot& s : m.v)
                    s = m.Grown();
            m.v.resize(std::size_t(len), m.Grown());
            m.space = len;
        }
    } else if (len > n) {
        // Lists ignore keep: growth appends at the tail and leaves the cursor, an equal length
        // changes nothing, and shrinking to 0 ends with the cursor at -1.
        m.ReAllocate(len);
    } else if (len < n) {
        m.v.resize(std::size_t(len));
        m.cur = len - 1; // shrinking deletes at the tail
    }
    c.SetLength(k, keep);
}

template <class C>
void ArrayOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    const std::int32_t n = m.Len();
    const int kind = f.m_in.Byte() % 3;
    if (kind == 0) {
        const std::int32_t s = f.m_in.Range(n - 2, n + 6);
        // A size below the length is refused and changes nothing. An owning array asked for
        // exactly its length reports success but keeps its space.
        bool want = s >= n;
        if (want && !(T::owning && s == n))
            m.space = s;
        OV_FUZZ_CHECK(c.SetSpaceSize(s) == want);
    } else if (kind == 1) {
        const std::int32_t u = f.m_in.Range(-2, 12);
        // A negative unit counts as 0, after which growth takes just the room needed: 8 elements
        // get a space of 8, against 20 with a unit of 12.
        m.unit = u < 0 ? 0 : u;
        c.SetAllocUnit(u);
    } else if constexpr (!T::list) {
        // Detach, then Attach the same block with the old length.
        E* p = c.Detach();
        OV_FUZZ_CHECK(c.GetLength() == 0 && c.GetSpaceSize() == 0 && c.GetCur() == -1);
        c.Attach(n, p);
        m.cur = -1;
        // Attach knows only the length it is told, so spare room is forgotten: length 3 with space
        // 13 comes back with space 3. A null block leaves an empty array.
        m.space = p ? n : 0;
        if (!p)
            m.v.clear();
    }
}

} // namespace ov_fuzz::seq

#endif // ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCOMMONOPS_H
