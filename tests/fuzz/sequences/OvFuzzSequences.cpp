// SPDX-License-Identifier: MIT
// OvFuzzSequences.cpp - differential fuzzing of the sequence containers.
//
// The first byte picks a container (for the indexed lists, a byte of 128 or more
// picks the block index); the rest is a run of operations applied
// both to two containers of that kind (A and B, so that copies, slices and
// Conbine have a partner) and to a reference model of the cursor contract:
// a vector of slots and an index cursor, with each family's out values
// (arrays step to cursor == length past the end, lists only to -1). The
// model's algorithms (binary searches, ordered insertion, Move, Reverse) are
// written step by step from the contract on the model's own cursor moves, so
// they predict the cursor also on unsorted input.
//
// After every operation both containers must equal their models: length,
// cursor, every element in a forward and a backward walk and by GetAt, the
// space size of the arrays, the ring and the back links of the lists, the
// node index of the indexed lists, and, for the owning containers, every
// object alive and owned by exactly one entry. When the input ends the
// containers are destroyed and no element or object may be left alive.
//
// The model and the container traits are in OvFuzzSeqModel.h, the fixture and
// its checks in OvFuzzSeqChecks.h, and the operations, free functions over the
// fixture, in one header per family (OvFuzzSeqCommonOps.h, OvFuzzSeqOwningOps.h,
// OvFuzzSeqListOps.h); this file decodes the input and dispatches.

#include "OvFuzzSeqListOps.h"

namespace ov_fuzz::seq {
namespace {

template <class C>
class Harness {
    using T = Traits<C>;
    using E = typename T::E;

public:
    explicit Harness(OvFuzzInput& in) : f(in) {}

    void Run() {
        for (int steps = 0; !f.m_in.Done() && steps < 600; ++steps) {
            const bool onB = (f.m_in.Byte() & 0x80) != 0;
            C& c = onB ? *f.m_b : *f.m_a;
            Model& m = onB ? f.m_mb : f.m_ma;
            C& o = onB ? *f.m_a : *f.m_b;
            Model& mo = onB ? f.m_ma : f.m_mb;
            Step(c, m, o, mo);
            f.Check(*f.m_a, f.m_ma);
            f.Check(*f.m_b, f.m_mb);
            f.CheckOwnership();
        }
    }

private:
    /// The operation that Step runs for op, as a replay trace names it.
    static const char* OpName(int op) {
        static const char* const kNames[] = {
            "Append",         "Append",
            "Append run",     "InsertHead",
            "Insert",         "InsertCur",
            "DelCur",         "DelHead",
            "DelTail",        "Del",
            "MoveToFirst",    "MoveToNext",
            "MoveToNext",     "MoveToPre",
            "MoveToLast",     "MoveTo",
            "MoveTo",         "operator[]",
            "Exchange",       "Move",
            "Find",           "FindTo",
            "FindOr...",      "FindDel",
            "BFind...",       "BFind...",
            "SortInto",       "SortInto",
            "Sort",           "Reverse",
            "Left/Right/Mid", "copy",
            "operator==",     "Reset",
            "SetLength",      "Increase/DecreaseSize",
            "SetAll",         "owning ops",
            "owning ops",     "family ops",
            "family ops",     "owning searches",
        };
        return op < int(sizeof kNames / sizeof *kNames) ? kNames[op] : "cursor data";
    }

    void Step(C& c, Model& m, C& o, Model& mo) {
        const std::int32_t n = m.Len();
        const int op = f.m_in.Byte() % 48;
        OV_FUZZ_TRACE("%s %s %s len %d cur %d\n", T::name, &c == f.m_a.get() ? "A" : "B",
                      OpName(op), n, m.cur);
        switch (op) {
        case 0:
        case 1: { // Append
            if (!f.Room(m))
                break;
            E e = f.Make(f.Key());
            const Slot s = SlotOf(e);
            const std::int32_t r = c.Append(e);
            m.InsertAt(n, s);
            m.cur = n;
            OV_FUZZ_CHECK(r == n);
            break;
        }
        case 2: { // a run of appends, to reach the longer lengths quickly
            const std::int32_t k = f.m_in.Range(1, 40);
            for (std::int32_t j = 0; j < k && f.Room(m); ++j) {
                E e = f.Make(f.Key());
                m.InsertAt(m.Len(), SlotOf(e));
                m.cur = m.Len() - 1;
                c.Append(e);
            }
            break;
        }
        case 3: { // InsertHead
            if (!f.Room(m))
                break;
            E e = f.Make(f.Key());
            m.InsertAt(0, SlotOf(e));
            m.cur = 0;
            c.InsertHead(e);
            break;
        }
        case 4: { // Insert(i)
            if (!f.Room(m))
                break;
            const std::int32_t i = f.m_in.Range(-2, n + 2);
            E e = f.Make(f.Key());
            m.Insert(i, SlotOf(e));
            f.Give(c, e, [&](E x) { c.Insert(i, x); });
            break;
        }
        case 5: { // InsertCur
            if (!f.Room(m))
                break;
            E e = f.Make(f.Key());
            m.InsertCur(SlotOf(e));
            f.Give(c, e, [&](E x) { c.InsertCur(x); });
            break;
        }
        case 6:
            m.DelCur();
            c.DelCur();
            break;
        case 7:
            m.MoveToFirst();
            m.DelCur();
            c.DelHead();
            break;
        case 8:
            m.MoveToLast();
            m.DelCur();
            c.DelTail();
            break;
        case 9: {
            const std::int32_t i = f.m_in.Range(-1, n + 1);
            m.Del(i);
            c.Del(i);
            break;
        }
        case 10:
            m.MoveToFirst();
            c.MoveToFirst();
            break;
        case 11:
        case 12:
            m.MoveToNext();
            c.MoveToNext();
            break;
        case 13:
            m.MoveToPre();
            c.MoveToPre();
            break;
        case 14:
            m.MoveToLast();
            c.MoveToLast();
            break;
        case 15:
        case 16: {
            const std::int32_t i = f.m_in.Range(-3, n + 3);
            m.MoveTo(i);
            c.MoveTo(i);
            break;
        }
        case 17: { // operator[], growing, then a write into an empty or value slot
            const std::int32_t i = f.m_in.Range(0, n + 3);
            if (i >= kMaxLength)
                break;
            if (i >= n)
                m.ReAllocate(i + 1);
            m.MoveTo(i);
            E& r = c[i];
            if constexpr (T::owning) {
                if (!r) {
                    r = f.Make(f.Key());
                    m.v[std::size_t(i)] = SlotOf(r);
                }
            } else {
                r = f.Make(f.Key());
                m.v[std::size_t(i)] = SlotOf(r);
            }
            break;
        }
        case 18: { // Exchange
            const std::int32_t a = f.m_in.Range(-1, n + 2), b = f.m_in.Range(-1, n + 2);
            if (a >= kMaxLength || b >= kMaxLength)
                break;
            if (a >= 0 && b >= 0) {
                const std::int32_t top = std::max(a, b);
                if (top >= n)
                    m.ReAllocate(top + 1);
                std::swap(m.v[std::size_t(a)], m.v[std::size_t(b)]);
                m.cur = a;
            }
            c.Exchange(a, b);
            break;
        }
        case 19: { // Move
            const std::int32_t from = f.m_in.Range(-1, n), to = f.m_in.Range(-1, n + 1);
            const bool r = m.Move(from, to);
            OV_FUZZ_CHECK(c.Move(from, to) == r);
            break;
        }
        case 20: { // Find and the collecting Find
            const std::int32_t from = f.m_in.Range(-1, n), to = f.m_in.Range(-2, n + 1);
            FindOps(f, c, m, from, to);
            break;
        }
        case 21: { // FindTo
            const std::int32_t from = f.m_in.Range(-2, n + 2);
            FindToOp(f, c, m, from);
            break;
        }
        case 22:
            FindOrOps(f, c, m);
            break;
        case 23:
            FindDelOp(f, c, m);
            break;
        case 24:
        case 25:
            BinaryOps(f, c, m);
            break;
        case 26:
        case 27:
            SortIntoOp(f, c, m);
            break;
        case 28:
            SortOps(f, c, m);
            break;
        case 29: {
            const std::int32_t from = f.m_in.Range(-1, n), to = f.m_in.Range(-1, n);
            m.Reverse(from, to);
            c.Reverse(from, to);
            break;
        }
        case 30:
            SliceOps(f, c, m, o, mo);
            break;
        case 31:
            CopyOps(f, c, m, o, mo);
            break;
        case 32: { // operator==
            OV_FUZZ_CHECK(Equal(c, o) == ModelEqual(m, mo));
            break;
        }
        case 33:
            m.v.clear();
            m.cur = -1;
            c.Reset();
            break;
        case 34:
            SetLengthOp(f, c, m);
            break;
        case 35: { // IncreaseSize, DecreaseSize
            const std::int32_t k = f.m_in.Range(0, 5);
            if (f.m_in.Bool()) {
                if (!f.Room(m, k))
                    break;
                m.ReAllocate(n + k);
                c.IncreaseSize(k);
            } else {
                if (m.IsArray())
                    m.ReAllocate(n - k);
                c.DecreaseSize(k);
            }
            break;
        }
        case 36: { // SetAll
            if constexpr (!T::owning) {
                const E e = f.Make(f.Key());
                for (Slot& s : m.v)
                    s = SlotOf(e);
                m.WalkedOut();
                c.SetAll(e);
            }
            break;
        }
        case 37:
        case 38:
            if constexpr (T::owning)
                OwningOps(f, c, m);
            break;
        case 39:
        case 40:
            if constexpr (T::list)
                ListOps(f, c, m, o, mo);
            else
                ArrayOps(f, c, m);
            break;
        case 41:
            if constexpr (T::owning)
                OwningSearchOps(f, c, m);
            break;
        default: // element access by the cursor
            CursorDataOp(f, c, m);
            break;
        }
    }

    SeqFixture<C> f;
};

template <class C>
void RunOne(OvFuzzInput& in) {
    {
        Harness<C> h(in);
        h.Run();
    }
    OV_FUZZ_CHECK(FuzzObj::Live().empty());
    OV_FUZZ_CHECK(FuzzValue::live == 0);
}

} // namespace
} // namespace ov_fuzz::seq

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov_fuzz::seq;
    OvFuzzInput in(data, size);
    const std::uint8_t kind = in.Byte();
    switch (kind % 7) {
    case 0:
        RunOne<OvDynArray<FuzzValue>>(in);
        break;
    case 1:
        RunOne<OvDynPArray<FuzzObj>>(in);
        break;
    case 2:
        RunOne<OvList<FuzzValue>>(in);
        break;
    case 3:
        RunOne<OvDList<FuzzValue>>(in);
        break;
    case 4:
        RunOne<OvPDList<FuzzObj>>(in);
        break;
    case 5: // the indexed lists: a high first byte gives them the block index
        if (kind >= 128)
            RunOne<BlockXList>(in);
        else
            RunOne<OvXList<FuzzValue>>(in);
        break;
    default:
        if (kind >= 128)
            RunOne<BlockPXList>(in);
        else
            RunOne<OvPXList<FuzzObj>>(in);
        break;
    }
    return 0;
}
