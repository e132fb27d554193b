// SPDX-License-Identifier: MIT
// OvFuzzSeqOwningOps.h - the sequence fuzzer's operations of the owning
// containers: release, take off, place in, and the searches by object.

#ifndef ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQOWNINGOPS_H
#define ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQOWNINGOPS_H

#include "OvFuzzSeqCommonOps.h"

namespace ov_fuzz::seq {

// The owning containers' own operations, each a function over the fixture that
// runs one operation on a container and its model.

template <class C>
void OwningOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    using E = typename T::E;
    // The whole body depends on T::owning, so a value container compiles none of these calls and
    // draws no input bytes here.
    if constexpr (T::owning) {
        const std::int32_t n = m.Len();
        const int kind = f.m_in.Byte() % 8;
        OV_FUZZ_TRACE("  owning: %s\n",
                      std::array<const char*, 8>{"ReleaseCur", "Release", "ReleaseAll", "TakeOff",
                                                 "TakeOff", "PlaceIn", "tests and object access",
                                                 "SortInto(nullptr)"}[std::size_t(kind)]);
        switch (kind) {
        case 0: // ReleaseCur
            // Releasing empties the slot but keeps it, so the length and the cursor stay as they
            // were.
            if (!m.IsOut())
                m.v[std::size_t(m.cur)] = Slot{false, 0, 0, true};
            c.ReleaseCur();
            break;
        case 1: { // Release(i)
            const std::int32_t i = f.m_in.Range(-1, n);
            // The model moves first, so an i outside the container leaves its cursor out and no
            // slot is emptied.
            m.MoveTo(i);
            if (!m.IsOut())
                m.v[std::size_t(m.cur)] = Slot{false, 0, 0, true};
            c.Release(i);
            break;
        }
        case 2: // ReleaseAll
            for (Slot& s : m.v)
                s = Slot{false, 0, 0, true};
            m.WalkedOut();
            c.ReleaseAll();
            break;
        case 3:
        case 4: { // TakeOffCur and its forms
            const int form = f.m_in.Byte() % 4;
            const std::int32_t i = f.m_in.Range(-1, n);
            if (form == 1)
                m.MoveTo(i);
            else if (form == 2)
                m.MoveToFirst();
            else if (form == 3)
                m.MoveToLast();
            // Taken before the model changes, since the branch below erases the slot; with the
            // cursor out, the expected result is the empty slot, which stands for a null pointer.
            const Slot want = m.IsOut() ? Slot{false, 0, 0, true} : m.v[std::size_t(m.cur)];
            if (!m.IsOut()) {
                // A list loses the entry, while an array keeps its length: taking off index 1 of 3
                // leaves a list of 2, but an array of 3 with a hole.
                if (T::list)
                    m.DelCur();
                else
                    m.v[std::size_t(m.cur)] = Slot{false, 0, 0, true};
            }
            FuzzObj* p = form == 0   ? c.TakeOffCur()
                         : form == 1 ? c.TakeOff(i)
                         : form == 2 ? c.TakeOffHead()
                                     : c.TakeOffTail();
            OV_FUZZ_CHECK(SlotOf(p).Same(want));
            OV_FUZZ_CHECK(!p || p->IsAlive());
            // The container no longer owns the object, so without this delete it would still be
            // alive at the final leak check; a null p is harmless.
            delete p; // the caller's now
            break;
        }
        case 5: { // PlaceIn
            // Tested before Make, so that no object is created that would then have no owner.
            if (!f.Room(m))
                break;
            E e = f.Make(f.Key());
            std::int32_t i = 0;
            // The first empty slot is the target: full, empty, full gives 1, while three full
            // slots give 3, which appends.
            while (i < n && m.v[std::size_t(i)].full)
                ++i;
            if (i == n) {
                m.InsertAt(n, SlotOf(e));
            } else {
                m.v[std::size_t(i)] = SlotOf(e);
            }
            m.cur = i;
            OV_FUZZ_CHECK(c.PlaceIn(e) == i);
            break;
        }
        case 6: { // the tests and the object access
            const std::int32_t i = f.m_in.Range(-1, n);
            // An index outside the container counts as empty.
            OV_FUZZ_CHECK(c.IsEmptyData(i) == (!m.Valid(i) || !m.v[std::size_t(i)].full));
            if (m.Valid(i) && m.v[std::size_t(i)].full) {
                OV_FUZZ_CHECK(c.GetPData(i).tag == m.v[std::size_t(i)].tag);
                // GetPData(i) must leave the cursor alone, whereas c(i) moves it, so the model
                // follows only here; GetCurPData then relies on that move.
                m.MoveTo(i);
                OV_FUZZ_CHECK(c(i).tag == m.v[std::size_t(i)].tag);
                OV_FUZZ_CHECK(c.GetCurPData().tag == m.v[std::size_t(i)].tag);
            }
            break;
        }
        default: { // SortInto of a null pointer inserts nothing
            OV_FUZZ_CHECK(!c.SortInto(nullptr, true));
            break;
        }
        }
    }
}

// Searches by a probe object's key in one of three forms: the first index, all indexes collected
// in a queue, or, for lists only, a cursor search.
template <class C>
void OwningSearchOps(SeqFixture<C>& f, C& c, Model& m) {
    using T = Traits<C>;
    if constexpr (T::owning) {
        const std::int32_t n = m.Len();
        const FuzzObj x(f.Key(), 0);
        // Arrays may also start at -1, where the loops' test of from expects no hit.
        const std::int32_t from = f.m_in.Range(T::list ? 0 : -1, n);
        const std::int32_t to = f.m_in.Range(-2, n);
        // A negative or too large to means the last entry: with n = 5, both -1 and 5 give 4, and 2
        // stays 2. An empty container gives -1, so nothing is scanned.
        const std::int32_t end = (to < 0 || to >= n) ? n - 1 : to;
        // The full test comes first, so an empty slot never matches, whatever its key.
        auto match = [&](std::int32_t i) { return m.v[std::size_t(i)].full && m.Key(i) == x.key; };
        const int kind = f.m_in.Byte() % 3;
        if (kind == 0) {
            std::int32_t want = -1;
            for (std::int32_t i = from; from >= 0 && i <= end; ++i)
                if (match(i)) {
                    want = i;
                    break;
                }
            OV_FUZZ_CHECK(c.FindData(x, from, to) == want);
        } else if (kind == 1) {
            VectorQueue q;
            // The entry already queued shows that the search appends and that its result is the
            // queue's whole length: hits at 1 and 4 give -3, 1, 4 and a return of 3.
            q.items.push_back(-3);
            std::vector<std::int32_t> hits(q.items);
            for (std::int32_t i = from; from >= 0 && i <= end; ++i)
                if (match(i))
                    hits.push_back(i);
            OV_FUZZ_CHECK(c.FindData(x, q, from, to) == std::int32_t(hits.size()));
            OV_FUZZ_CHECK(q.items == hits);
        } else if constexpr (T::list) {
            bool want = false;
            // Walks with the model's own cursor because its final place is part of the result: on
            // the hit, or on a miss just past end, such as 3 for a search from 1 to 2 in five
            // entries.
            for (m.MoveTo(from); !m.IsOut() && m.cur <= end; m.MoveToNext())
                if (match(m.cur)) {
                    want = true;
                    break;
                }
            OV_FUZZ_CHECK(c.FindDataTo(x, from, to) == want);
        }
    }
}

/// Frees a chain that DetachAfterCur handed over: the nodes from first up to the

} // namespace ov_fuzz::seq

#endif // ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQOWNINGOPS_H
