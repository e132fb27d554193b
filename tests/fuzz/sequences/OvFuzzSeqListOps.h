// SPDX-License-Identifier: MIT
// OvFuzzSeqListOps.h - the sequence fuzzer's operations of the lists: detach,
// join, split, reverse and rotate.

#ifndef ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQLISTOPS_H
#define ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQLISTOPS_H

#include "OvFuzzSeqOwningOps.h"

namespace ov_fuzz::seq {

// The lists' own operations, each a function over the fixture that runs one
// operation on a container and its model.

/// Frees the nodes from first up to the head node, and for an owning list their
/// objects.
template <class C>
void FreeChain(OvListNode<typename Traits<C>::E>* first, OvListNode<typename Traits<C>::E>* head) {
    using T = Traits<C>;
    using E = typename T::E;
    while (first != head) {
        OvListNode<E>* next = first->m_pNext;
        if constexpr (T::owning)
            delete first->m_Data;
        if constexpr (T::doubly)
            delete static_cast<OvDListNode<E>*>(first);
        else
            delete first;
        first = next;
    }
}

template <class C>
void ListOps(SeqFixture<C>& f, C& c, Model& m, C& o, Model& mo) {
    using T = Traits<C>;
    using E = typename T::E;
    if constexpr (T::list) {
        const std::int32_t n = m.Len();
        const int kind = f.m_in.Byte() % 9;
        OV_FUZZ_TRACE("  list: %s\n",
                      std::array<const char*, 9>{"InsertAfterCur", "Detach", "Conbine", "Conbine",
                                                 "SplitAt", "Conbine(itself)", "ReverseList",
                                                 "Rotate", "GetCurPos"}[std::size_t(kind)]);
        switch (kind) {
        case 0: { // InsertAfterCur
            if (!f.Room(m))
                break;
            E e = f.Make(f.Key());
            m.cur = m.cur < 0 ? 0 : m.cur + 1;
            m.InsertAt(m.cur, SlotOf(e));
            c.InsertAfterCur(e);
            break;
        }
        case 1: { // DetachAfterCur, Detach, DetachAfter(i)
            const int form = f.m_in.Byte() % 3;
            const std::int32_t i = f.m_in.Range(-1, n);
            if (form == 1)
                m.cur = -1;
            else if (form == 2)
                m.MoveTo(i);
            m.v.resize(std::size_t(m.cur + 1));
            OvListNode<E>* head = ListPeek<E>::Head(c);
            if (form == 1)
                c.MoveTo(-1);
            else if (form == 2)
                c.MoveTo(i);
            OvListNode<E>* chain = c.GetCurPos()->m_pNext;
            if (form == 1)
                c.Detach();
            else if (form == 2)
                c.DetachAfter(i);
            else
                c.DetachAfterCur();
            FreeChain<C>(chain, head);
            break;
        }
        case 2:
        case 3: { // Conbine(o, index): o's tail moves to the end of c
            const std::int32_t index = f.m_in.Range(-1, mo.Len());
            if (!mo.Valid(index) || n + mo.Len() - index > kMaxLength) {
                if (!mo.Valid(index))
                    OV_FUZZ_CHECK(c.Conbine(o, index) == n);
                break;
            }
            const std::int32_t entries = Model::Entries(n);
            m.v.insert(m.v.end(), mo.v.begin() + index, mo.v.end());
            m.Rebuilt(entries);
            mo.v.resize(std::size_t(index));
            mo.cur = index - 1;
            OV_FUZZ_CHECK(c.Conbine(o, index) == m.Len());
            break;
        }
        case 4: { // SplitAt(i, o), SplitAtCur(o): c's tail moves to the end of o
            const bool atCur = f.m_in.Bool();
            const std::int32_t i = f.m_in.Range(-1, n);
            if (!atCur)
                m.MoveTo(i);
            if (!m.IsOut() && mo.Len() + n - m.cur > kMaxLength) {
                c.MoveTo(m.cur); // too long for the fuzzer: only the move happens
                break;
            }
            if (!m.IsOut()) {
                const std::int32_t at = m.cur;
                const std::int32_t entries = Model::Entries(mo.Len());
                mo.v.insert(mo.v.end(), m.v.begin() + at, m.v.end());
                mo.Rebuilt(entries);
                m.v.resize(std::size_t(at));
                m.cur = at - 1;
            }
            if (atCur)
                c.SplitAtCur(o);
            else
                c.SplitAt(i, o);
            break;
        }
        case 5: // Conbine with the list itself changes nothing
            OV_FUZZ_CHECK(c.Conbine(c, f.m_in.Range(0, n)) == n);
            break;
        case 6:
            if (n >= 2) {
                std::reverse(m.v.begin(), m.v.end());
                if (m.cur >= 0)
                    m.cur = n - 1 - m.cur;
            }
            m.Rebuilt(0);
            c.ReverseList();
            break;
        case 7: { // Rotate
            const std::int32_t from = f.m_in.Range(-1, n), to = f.m_in.Range(-1, n);
            if (from != to && m.Valid(from) && m.Valid(to)) {
                const std::int32_t d = (n + from - to) % n;
                std::rotate(m.v.begin(), m.v.begin() + d, m.v.end());
                m.cur = 0;
            }
            if (m.Valid(from) && m.Valid(to))
                m.Rebuilt(0);
            c.Rotate(from, to);
            break;
        }
        default: { // GetCurPos and the head node
            if (m.IsOut())
                OV_FUZZ_CHECK(c.GetCurPos() == ListPeek<E>::Head(c));
            else
                OV_FUZZ_CHECK(SlotOf(c.GetCurPos()->m_Data).Same(m.v[std::size_t(m.cur)]));
            break;
        }
        }
    }
}

} // namespace ov_fuzz::seq

#endif // ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQLISTOPS_H
