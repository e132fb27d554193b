// SPDX-License-Identifier: MIT
// OvFuzzSeqChecks.h - the fixture of the sequence fuzzer: two containers of
// one kind with their models, and the checks run after every operation.
//
// Both containers must equal their models: length, cursor, every element in a
// forward and a backward walk and by GetAt, the space size of the arrays, the
// ring and the back links of the lists, the node index of the indexed lists,
// and, for the owning containers, every object alive and owned by exactly one
// entry.

#ifndef ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCHECKS_H
#define ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCHECKS_H

#include "OvFuzzSeqModel.h"

namespace ov_fuzz::seq {

/// The two containers A and B of one kind, their models, the input, and the
/// checks that hold after every operation. The operations are free functions that
/// take it.
template <class C>
struct SeqFixture {
    using T = Traits<C>;
    using E = typename T::E;
    static constexpr bool kIndexed = IsIndexed<C>::value;
    static_assert(T::list || !(T::doubly || kIndexed), "only lists have links and an index");

    explicit SeqFixture(OvFuzzInput& in) : m_in(in) {
        m_a = NewContainer(m_ma);
        m_b = NewContainer(m_mb);
    }
    ~SeqFixture() {
        m_a.reset();
        m_b.reset();
    }

    // --- making and dropping elements ---

    E Make(int key) {
        ++m_tag;
        if constexpr (T::owning)
            return new FuzzObj(key, m_tag);
        else
            return FuzzValue(key, m_tag);
    }
    static void Drop(E e) {
        if constexpr (T::owning)
            delete e;
        else
            (void)e;
    }
    int Key() { return m_in.Range(0, 7); }

    std::unique_ptr<C> NewContainer(Model& m) {
        m = Model();
        m.fam = T::fam;
        m.owning = T::owning;
        m.indexed = kIndexed;
        if constexpr (kIndexed) {
            return std::make_unique<C>();
        } else if constexpr (T::list) {
            const std::int32_t n = m_in.Range(0, 3);
            m.ReAllocate(n);
            return std::make_unique<C>(n);
        } else {
            const std::int32_t s = m_in.Range(-1, 12), u = m_in.Range(-1, 12);
            m.space = s > 0 ? s : 0;
            m.unit = u < 0 ? 0 : u;
            return std::make_unique<C>(s, u);
        }
    }

    static std::vector<E> Items(const C& c) {
        std::vector<E> out;
        for (const E* p = c.GetFirst(); p && out.size() <= std::size_t(kMaxLength) * 4;
             p = c.GetNext(p))
            out.push_back(*p);
        return out;
    }

    // --- checks ---

    void Check(C& c, Model& m) {
        const std::int32_t n = m.Len();
        OV_FUZZ_CHECK(c.GetLength() == n);
        // Open values: the container decides them; the model takes them over.
        for (std::int32_t i = 0; i < n; ++i)
            if (!m.v[std::size_t(i)].known)
                m.v[std::size_t(i)] = SlotOf(c.GetAt(i));
        OV_FUZZ_CHECK(c.GetCur() == m.cur);
        const std::vector<E> items = Items(c);
        OV_FUZZ_CHECK(std::int32_t(items.size()) == n);
        for (std::int32_t i = 0; i < n; ++i)
            OV_FUZZ_CHECK(SlotOf(items[std::size_t(i)]).Same(m.v[std::size_t(i)]));
        // Backwards, and by index (GetAt walks from the cursor on a list).
        std::int32_t i = n - 1;
        for (const E* p = c.GetLast(); p; p = c.GetPre(p), --i) {
            OV_FUZZ_CHECK(i >= 0);
            OV_FUZZ_CHECK(SlotOf(*p).Same(m.v[std::size_t(i)]));
        }
        OV_FUZZ_CHECK(i == -1);
        if (!T::list || n <= 48)
            for (std::int32_t k = 0; k < n; ++k)
                OV_FUZZ_CHECK(SlotOf(c.GetAt(k)).Same(m.v[std::size_t(k)]));
        OV_FUZZ_CHECK(c.GetTo(-1) == nullptr && c.GetTo(n) == nullptr);
        OV_FUZZ_CHECK(c.IsOut() == m.IsOut());
        if constexpr (!T::list) {
            OV_FUZZ_CHECK(c.GetSpaceSize() == m.space);
            OV_FUZZ_CHECK(c.GetAllocUnit() == m.unit);
            OV_FUZZ_CHECK(n <= c.GetSpaceSize());
        } else {
            CheckRing(c);
        }
        if constexpr (T::owning) {
            std::int32_t full = 0;
            for (const Slot& s : m.v)
                full += s.full ? 1 : 0;
            OV_FUZZ_CHECK(c.GetDataNum() == full);
            OV_FUZZ_CHECK(c.IsCurEmpty() == (m.IsOut() || !m.v[std::size_t(m.cur)].full));
        }
    }

    /// The ring from the head node, m_pLastNode, the current node and the back links.
    static void CheckRing(const C& c) {
        using P = ListPeek<E>;
        OvListNode<E>* head = P::Head(c);
        OV_FUZZ_CHECK(head != nullptr);
        std::vector<OvListNode<E>*> nodes;
        for (OvListNode<E>* x = head->m_pNext; x != head; x = x->m_pNext) {
            OV_FUZZ_CHECK(x != nullptr && std::int32_t(nodes.size()) < c.GetLength());
            nodes.push_back(x);
        }
        OV_FUZZ_CHECK(std::int32_t(nodes.size()) == c.GetLength());
        OV_FUZZ_CHECK(P::Last(c) == (nodes.empty() ? head : nodes.back()));
        if (c.GetCur() == -1)
            OV_FUZZ_CHECK(P::Cur(c) == head);
        else
            OV_FUZZ_CHECK(c.GetCur() >= 0 && c.GetCur() < c.GetLength() &&
                          P::Cur(c) == nodes[std::size_t(c.GetCur())]);
        if constexpr (T::doubly) {
            using N = OvDListNode<E>;
            N* pre = static_cast<N*>(head);
            for (std::size_t k = 0; k <= nodes.size(); ++k) {
                N* x = static_cast<N*>(k < nodes.size() ? nodes[k] : head);
                OV_FUZZ_CHECK(x->m_pPre == pre);
                pre = x;
            }
        }
        if constexpr (T::owning)
            OV_FUZZ_CHECK(head->m_Data == nullptr);
        if constexpr (kIndexed) {
            // Entry j is the node at position 25 j, and there are exactly enough; or one
            // entry, the blocks, which hold every node in order.
            const OvDynArray<OvListNode<E>*>& index = IndexPeek<E>::Index(c);
            if (c.HasBlockIndex()) {
                OV_FUZZ_CHECK(index.GetLength() == 1);
                const auto* blocks =
                    static_cast<const ov_detail::OvXListBlocks<E>*>(index.GetAt(0));
                OV_FUZZ_CHECK(blocks->Matches(nodes.empty() ? nullptr : nodes[0], c.GetLength()));
                return;
            }
            OV_FUZZ_CHECK(index.GetLength() == Model::Entries(c.GetLength()));
            for (std::int32_t j = 0; j < index.GetLength(); ++j)
                OV_FUZZ_CHECK(index.GetAt(j) == nodes[std::size_t(25 * j)]);
        }
    }

    /// Every object in A and B is alive and owned by exactly one entry, and no
    /// other object is alive.
    void CheckOwnership() {
        if constexpr (T::owning) {
            std::unordered_set<const FuzzObj*> seen;
            for (const C* c : {m_a.get(), m_b.get()})
                for (FuzzObj* p : Items(*c))
                    if (p) {
                        OV_FUZZ_CHECK(p->IsAlive());
                        OV_FUZZ_CHECK(seen.insert(p).second);
                    }
            OV_FUZZ_CHECK(seen.size() == FuzzObj::Live().size());
        }
    }

    /// Hands e to an insertion of c; drops it when the insertion did not take it.
    template <class F>
    void Give(C& c, E e, F insert) {
        const std::int32_t before = c.GetLength();
        insert(e);
        if (c.GetLength() == before)
            Drop(e);
    }

    bool Room(const Model& m, std::int32_t more = 1) const { return m.Len() + more <= kMaxLength; }

    OvFuzzInput& m_in;
    int m_tag = 0;
    Model m_ma, m_mb;
    std::unique_ptr<C> m_a, m_b;
};

} // namespace ov_fuzz::seq

#endif // ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQCHECKS_H
