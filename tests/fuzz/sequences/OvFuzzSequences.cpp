// OvFuzzSequences.cpp - differential fuzzing of the sequence containers.
//
// The first byte picks a container; the rest is a run of operations applied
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

#include "OvFuzz.h"
#include "OvFuzzQueue.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvDynPArray.h"
#include "containers/OvList.h"
#include "containers/OvPDList.h"
#include "containers/OvPXList.h"
#include "containers/OvQuene.h"
#include "containers/OvXList.h"

namespace {

constexpr std::int32_t kMaxLength = 160;

// --- element types ------------------------------------------------------------

/// A value element: == and ordering by key only; tag tells equal keys apart, so
/// that stability and identity show. Counts the live instances that carry a tag
/// (the fuzzer's own values; default elements and scratch values have tag 0).
struct FuzzValue {
    inline static long live = 0;
    int key = 0;
    int tag = 0;
    FuzzValue() = default;
    FuzzValue(int k, int t) : key(k), tag(t) { live += Counted(); }
    FuzzValue(const FuzzValue& o) : key(o.key), tag(o.tag) { live += Counted(); }
    FuzzValue& operator=(const FuzzValue& o) {
        live -= Counted();
        key = o.key;
        tag = o.tag;
        live += Counted();
        return *this;
    }
    ~FuzzValue() { live -= Counted(); }
    long Counted() const { return tag != 0 ? 1 : 0; }
    friend bool operator==(const FuzzValue& a, const FuzzValue& b) { return a.key == b.key; }
    friend bool operator<(const FuzzValue& a, const FuzzValue& b) { return a.key < b.key; }
    friend bool operator>(const FuzzValue& a, const FuzzValue& b) { return a.key > b.key; }
};

/// An object of the owning containers. Every live object is registered; the
/// destructor of an object that is not alive (a double delete) fails at once.
class FuzzObj {
public:
    static std::unordered_set<const FuzzObj*>& Live() {
        static std::unordered_set<const FuzzObj*> live;
        return live;
    }
    FuzzObj(int k, int t) : key(k), tag(t) { Live().insert(this); }
    FuzzObj(const FuzzObj& o) : key(o.key), tag(o.tag) { Live().insert(this); }
    FuzzObj& operator=(const FuzzObj&) = delete;
    ~FuzzObj() {
        OV_FUZZ_CHECK(m_canary == kAlive && Live().erase(this) == 1);
        m_canary = 0;
    }
    bool IsAlive() const { return Live().count(this) == 1 && m_canary == kAlive; }
    friend bool operator==(const FuzzObj& a, const FuzzObj& b) { return a.key == b.key; }
    friend bool operator<(const FuzzObj& a, const FuzzObj& b) { return a.key < b.key; }
    friend bool operator>(const FuzzObj& a, const FuzzObj& b) { return a.key > b.key; }

    int key;
    int tag;

private:
    static constexpr std::uint32_t kAlive = 0x0B1EC7u;
    std::uint32_t m_canary = kAlive;
};

int ValueAscending(const FuzzValue& a, const FuzzValue& b) { return a.key - b.key; }
int ValueDescending(const FuzzValue& a, const FuzzValue& b) { return b.key - a.key; }
/// Not an ordering: a belongs after b when its key is one more modulo 3.
int ValueCyclic(const FuzzValue& a, const FuzzValue& b) {
    return ((a.key - b.key) % 3 + 3) % 3 == 1 ? 1 : -1;
}
int ObjAscending(const FuzzObj& a, const FuzzObj& b) { return a.key - b.key; }
/// Pointers by their objects' keys, empty entries after every object.
int PtrAscending(FuzzObj* const& a, FuzzObj* const& b) {
    if (!a || !b)
        return (a ? 0 : 1) - (b ? 0 : 1);
    return a->key - b->key;
}

// --- the model ----------------------------------------------------------------

enum class Family { Array, List };

/// One element of the model. known is false for a value whose content the rules
/// leave open (array slots brought in by growth); the check takes it over from
/// the container.
struct Slot {
    bool full = true; ///< false for an empty entry of an owning container
    int key = 0;
    int tag = 0;
    bool known = true;
    bool Same(const Slot& o) const {
        return full == o.full && (!full || (key == o.key && tag == o.tag));
    }
};

struct Model {
    Family fam = Family::Array;
    bool owning = false;
    bool indexed = false; ///< a list with a node index, whose rebuilds move the cursor
    std::vector<Slot> v;
    std::int32_t cur = -1;
    std::int32_t space = 0; ///< arrays: the space size
    std::int32_t unit = 10; ///< arrays: the alloc unit

    bool IsArray() const { return fam == Family::Array; }
    std::int32_t Len() const { return std::int32_t(v.size()); }
    bool Valid(std::int32_t i) const { return i >= 0 && i < Len(); }
    bool IsOut() const { return !Valid(cur); }
    int Key(std::int32_t i) const { return v[std::size_t(i)].key; }
    bool HasEmpty() const {
        return std::any_of(v.begin(), v.end(), [](const Slot& s) { return !s.full; });
    }

    // The cursor moves of the contract.
    void MoveToFirst() { cur = IsArray() || Len() > 0 ? 0 : -1; }
    void MoveToLast() { cur = Len() - 1; }
    void MoveToNext() {
        if (IsArray())
            ++cur;
        else if (cur < 0)
            cur = Len() > 0 ? 0 : -1;
        else
            cur = cur + 1 < Len() ? cur + 1 : -1;
    }
    void MoveToPre() {
        if (!IsArray() && cur < 0)
            cur = Len() - 1;
        else
            --cur;
    }
    void MoveTo(std::int32_t i) { cur = IsArray() || Valid(i) ? i : -1; }

    /// A slot brought in by growth: empty in an owning container, an open value in
    /// an array, a default element in a list.
    Slot Grown() const {
        Slot s;
        if (owning)
            s.full = false;
        else if (IsArray())
            s.known = false;
        return s;
    }
    /// An array's growth policy: room for n + alloc unit whenever n exceeds the space.
    void GrowSpace(std::int32_t n) {
        if (IsArray() && n > space) {
            const std::int64_t want = std::int64_t(n) + unit;
            space = want > INT32_MAX ? INT32_MAX : std::int32_t(want);
        }
    }
    /// The ReAllocate of either family: arrays set the length, lists only grow.
    void ReAllocate(std::int32_t n) {
        if (n < 0)
            n = 0;
        GrowSpace(n);
        if (n > Len())
            v.resize(std::size_t(n), Grown());
        else if (IsArray())
            v.resize(std::size_t(n));
    }
    void InsertAt(std::int32_t i, const Slot& s) {
        GrowSpace(Len() + 1);
        v.insert(v.begin() + i, s);
    }
    void InsertCur(const Slot& s) {
        if (IsArray()) {
            if (cur >= 0 && cur <= Len())
                InsertAt(cur, s);
        } else if (cur < 0) {
            InsertAt(Len(), s);
            cur = Len() - 1;
        } else {
            InsertAt(cur, s);
        }
    }
    void DelCur() {
        if (IsOut())
            return;
        v.erase(v.begin() + cur);
        --cur;
    }
    void Insert(std::int32_t i, const Slot& s) {
        if (IsArray()) {
            cur = i;
            InsertCur(s);
        } else {
            cur = i >= 0 && i <= Len() ? i : 0;
            InsertAt(cur, s);
        }
    }
    void Del(std::int32_t i) {
        MoveTo(i);
        DelCur();
    }

    /// Binary search through the cursor, step by step as the contract gives it.
    bool BFindTo(int x, std::int32_t from, std::int32_t to) {
        std::int32_t hi = (to < 0 || to >= Len()) ? Len() - 1 : to;
        std::int32_t lo = from;
        if (Len() == 0) {
            MoveTo(0);
            return false;
        }
        if (!Valid(lo)) {
            MoveTo(-1);
            return false;
        }
        MoveTo(lo);
        if (x < Key(cur))
            return false;
        MoveTo(hi);
        if (Key(cur) < x) {
            MoveToNext();
            return false;
        }
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            MoveTo(mid);
            if (Key(cur) < x)
                lo = mid + 1;
            else if (x < Key(cur))
                hi = mid - 1;
            else
                return true;
        }
        if (lo != hi)
            return false;
        MoveTo(lo);
        if (Key(cur) < x) {
            MoveToNext();
            return false;
        }
        return !(x < Key(cur));
    }
    std::int32_t BFind(int x, std::int32_t lo, std::int32_t hi) const {
        if (hi < 0 || hi >= Len())
            hi = Len() - 1;
        if (lo > hi || lo < 0)
            return -1;
        if (x < Key(lo) || Key(hi) < x)
            return -1;
        while (lo <= hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (Key(mid) < x)
                lo = mid + 1;
            else if (x < Key(mid))
                hi = mid - 1;
            else
                return mid;
        }
        return -1;
    }
    /// Ordered insertion; false when an equal element exists and !allowEqual.
    bool SortInto(const Slot& s, bool allowEqual) {
        if (BFindTo(s.key, 0, -1)) {
            if (!allowEqual)
                return false;
            MoveToNext();
            while (!IsOut() && v[std::size_t(cur)].full && Key(cur) == s.key)
                MoveToNext();
        }
        InsertCur(s);
        return true;
    }
    bool Move(std::int32_t from, std::int32_t to) {
        if (to == from || to == from + 1)
            return false;
        if (!Valid(from) || to < 0 || to > Len())
            return false;
        const Slot s = v[std::size_t(from)];
        InsertAt(to, s);
        if (from > to) {
            v.erase(v.begin() + from + 1);
            cur = to;
        } else {
            v.erase(v.begin() + from);
            cur = to - 1;
        }
        return true;
    }
    void Reverse(std::int32_t from, std::int32_t to) {
        if (to == -1)
            to = Len() - 1;
        const std::int32_t k = (to - from + 1) / 2;
        if (k <= 0 || from < 0 || to >= Len())
            return;
        std::reverse(v.begin() + from, v.begin() + to + 1);
        cur = to - k + 1;
    }
    /// Stable sort by key; empty entries last in either direction.
    void StableSort(bool ascending) {
        std::stable_sort(v.begin(), v.end(), [ascending](const Slot& a, const Slot& b) {
            if (!a.full || !b.full)
                return a.full && !b.full;
            return ascending ? a.key < b.key : b.key < a.key;
        });
    }
    /// The cursor after a sort: arrays keep it, lists of two or more end out.
    void CursorAfterSort() {
        if (!IsArray() && Len() >= 2)
            cur = -1;
    }
    /// The cursor after a walk that ends out (SetAll, DeepCopy, <<, FindDel).
    void WalkedOut() { cur = IsArray() ? Len() : -1; }
    /// Entries of a node index over n elements.
    static std::int32_t Entries(std::int32_t n) { return (n + 24) / 25; }
    /// The cursor after an index rebuild from entry j: on the last position
    /// recorded, or where it was when nothing is recorded.
    void Rebuilt(std::int32_t j) {
        if (indexed && Entries(Len()) > j)
            cur = 25 * (Entries(Len()) - 1);
    }
};

// --- containers and their traits ----------------------------------------------

template <class C>
struct Traits;

template <>
struct Traits<OvDynArray<FuzzValue>> {
    using E = FuzzValue;
    static constexpr Family fam = Family::Array;
    static constexpr bool owning = false, list = false, doubly = false;
    static constexpr const char* name = "OvDynArray";
};
template <>
struct Traits<OvDynPArray<FuzzObj>> {
    using E = FuzzObj*;
    static constexpr Family fam = Family::Array;
    static constexpr bool owning = true, list = false, doubly = false;
    static constexpr const char* name = "OvDynPArray";
};
template <>
struct Traits<OvList<FuzzValue>> {
    using E = FuzzValue;
    static constexpr Family fam = Family::List;
    static constexpr bool owning = false, list = true, doubly = false;
    static constexpr const char* name = "OvList";
};
template <>
struct Traits<OvDList<FuzzValue>> {
    using E = FuzzValue;
    static constexpr Family fam = Family::List;
    static constexpr bool owning = false, list = true, doubly = true;
    static constexpr const char* name = "OvDList";
};
template <>
struct Traits<OvPDList<FuzzObj>> {
    using E = FuzzObj*;
    static constexpr Family fam = Family::List;
    static constexpr bool owning = true, list = true, doubly = true;
    static constexpr const char* name = "OvPDList";
};
template <>
struct Traits<OvXList<FuzzValue>> {
    using E = FuzzValue;
    static constexpr Family fam = Family::List;
    static constexpr bool owning = false, list = true, doubly = true, indexed = true;
    static constexpr const char* name = "OvXList";
};
template <>
struct Traits<OvPXList<FuzzObj>> {
    using E = FuzzObj*;
    static constexpr Family fam = Family::List;
    static constexpr bool owning = true, list = true, doubly = true, indexed = true;
    static constexpr const char* name = "OvPXList";
};

/// True for the indexed lists.
template <class C, class = void>
struct IsIndexed : std::false_type {};
template <class C>
struct IsIndexed<C, std::void_t<decltype(Traits<C>::indexed)>> : std::true_type {};

/// Reads the protected fields of a list.
template <class E>
struct ListPeek : OvList<E> {
    static OvListNode<E>* Head(const OvList<E>& l) { return l.*(&ListPeek::m_pHeadNode); }
    static OvListNode<E>* Cur(const OvList<E>& l) { return l.*(&ListPeek::m_pCurNode); }
    static OvListNode<E>* Last(const OvList<E>& l) { return l.*(&ListPeek::m_pLastNode); }
};

/// Reads the node index of an indexed list.
template <class E>
struct IndexPeek : OvXList<E> {
    static const OvDynArray<OvListNode<E>*>& Index(const OvXList<E>& l) {
        return l.*(&IndexPeek::m_NodeIndex);
    }
};

/// Reads the protected fields of an array.
template <class E>
struct ArrayPeek : OvDynArray<E> {
    static E* Data(const OvDynArray<E>& a) { return a.*(&ArrayPeek::m_pData); }
};

Slot SlotOf(const FuzzValue& e) { return Slot{true, e.key, e.tag, true}; }
Slot SlotOf(const FuzzObj* p) {
    return p ? Slot{true, p->key, p->tag, true} : Slot{false, 0, 0, true};
}

template <class C>
class Harness {
    using T = Traits<C>;
    using E = typename T::E;
    static constexpr bool kIndexed = IsIndexed<C>::value;
    static_assert(T::list || !(T::doubly || kIndexed), "only lists have links and an index");

public:
    explicit Harness(OvFuzzInput& in) : m_in(in) {
        m_a = NewContainer(m_ma);
        m_b = NewContainer(m_mb);
    }
    ~Harness() {
        m_a.reset();
        m_b.reset();
    }

    void Run() {
        for (int steps = 0; !m_in.Done() && steps < 600; ++steps) {
            const bool onB = (m_in.Byte() & 0x80) != 0;
            C& c = onB ? *m_b : *m_a;
            Model& m = onB ? m_mb : m_ma;
            C& o = onB ? *m_a : *m_b;
            Model& mo = onB ? m_ma : m_mb;
            Step(c, m, o, mo);
            Check(*m_a, m_ma);
            Check(*m_b, m_mb);
            CheckOwnership();
        }
    }

private:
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
            // Entry j is the node at position 25 j, and there are exactly enough.
            const OvDynArray<OvListNode<E>*>& index = IndexPeek<E>::Index(c);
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

    // --- operations ---

    /// Hands e to an insertion of c; drops it when the insertion did not take it.
    template <class F>
    void Give(C& c, E e, F insert) {
        const std::int32_t before = c.GetLength();
        insert(e);
        if (c.GetLength() == before)
            Drop(e);
    }

    bool Room(const Model& m, std::int32_t more = 1) const { return m.Len() + more <= kMaxLength; }

    void Step(C& c, Model& m, C& o, Model& mo) {
        const std::int32_t n = m.Len();
        const int op = m_in.Byte() % 48;
        OV_FUZZ_TRACE("%s %s op %d len %d cur %d\n", T::name, &c == m_a.get() ? "A" : "B", op, n,
                      m.cur);
        switch (op) {
        case 0:
        case 1: { // Append
            if (!Room(m))
                break;
            E e = Make(Key());
            const Slot s = SlotOf(e);
            const std::int32_t r = c.Append(e);
            m.InsertAt(n, s);
            m.cur = n;
            OV_FUZZ_CHECK(r == n);
            break;
        }
        case 2: { // a run of appends, to reach the longer lengths quickly
            const std::int32_t k = m_in.Range(1, 40);
            for (std::int32_t j = 0; j < k && Room(m); ++j) {
                E e = Make(Key());
                m.InsertAt(m.Len(), SlotOf(e));
                m.cur = m.Len() - 1;
                c.Append(e);
            }
            break;
        }
        case 3: { // InsertHead
            if (!Room(m))
                break;
            E e = Make(Key());
            m.InsertAt(0, SlotOf(e));
            m.cur = 0;
            c.InsertHead(e);
            break;
        }
        case 4: { // Insert(i)
            if (!Room(m))
                break;
            const std::int32_t i = m_in.Range(-2, n + 2);
            E e = Make(Key());
            m.Insert(i, SlotOf(e));
            Give(c, e, [&](E x) { c.Insert(i, x); });
            break;
        }
        case 5: { // InsertCur
            if (!Room(m))
                break;
            E e = Make(Key());
            m.InsertCur(SlotOf(e));
            Give(c, e, [&](E x) { c.InsertCur(x); });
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
            const std::int32_t i = m_in.Range(-1, n + 1);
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
            const std::int32_t i = m_in.Range(-3, n + 3);
            m.MoveTo(i);
            c.MoveTo(i);
            break;
        }
        case 17: { // operator[], growing, then a write into an empty or value slot
            const std::int32_t i = m_in.Range(0, n + 3);
            if (i >= kMaxLength)
                break;
            if (i >= n)
                m.ReAllocate(i + 1);
            m.MoveTo(i);
            E& r = c[i];
            if constexpr (T::owning) {
                if (!r) {
                    r = Make(Key());
                    m.v[std::size_t(i)] = SlotOf(r);
                }
            } else {
                r = Make(Key());
                m.v[std::size_t(i)] = SlotOf(r);
            }
            break;
        }
        case 18: { // Exchange
            const std::int32_t a = m_in.Range(-1, n + 2), b = m_in.Range(-1, n + 2);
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
            const std::int32_t from = m_in.Range(-1, n), to = m_in.Range(-1, n + 1);
            const bool r = m.Move(from, to);
            OV_FUZZ_CHECK(c.Move(from, to) == r);
            break;
        }
        case 20: { // Find and the collecting Find
            const std::int32_t from = m_in.Range(-1, n), to = m_in.Range(-2, n + 1);
            FindOps(c, m, from, to);
            break;
        }
        case 21: { // FindTo
            const std::int32_t from = m_in.Range(-2, n + 2);
            FindToOp(c, m, from);
            break;
        }
        case 22:
            FindOrOps(c, m);
            break;
        case 23:
            FindDelOp(c, m);
            break;
        case 24:
        case 25:
            BinaryOps(c, m);
            break;
        case 26:
        case 27:
            SortIntoOp(c, m);
            break;
        case 28:
            SortOps(c, m);
            break;
        case 29: {
            const std::int32_t from = m_in.Range(-1, n), to = m_in.Range(-1, n);
            m.Reverse(from, to);
            c.Reverse(from, to);
            break;
        }
        case 30:
            SliceOps(c, m, o, mo);
            break;
        case 31:
            CopyOps(c, m, o, mo);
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
            SetLengthOp(c, m);
            break;
        case 35: { // IncreaseSize, DecreaseSize
            const std::int32_t k = m_in.Range(0, 5);
            if (m_in.Bool()) {
                if (!Room(m, k))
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
                const E e = Make(Key());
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
                OwningOps(c, m);
            break;
        case 39:
        case 40:
            if constexpr (T::list)
                ListOps(c, m, o, mo);
            else
                ArrayOps(c, m);
            break;
        case 41:
            if constexpr (T::owning)
                OwningSearchOps(c, m);
            break;
        default: // element access by the cursor
            CursorDataOp(c, m);
            break;
        }
    }

    void CursorDataOp(C& c, Model& m) {
        if (m.IsOut()) {
            (void)c.GetCurData(); // safe whatever it returns
            if constexpr (!T::owning)
                c.SetCurData(Make(Key())); // does nothing with the cursor out
            return;
        }
        Slot& s = m.v[std::size_t(m.cur)];
        OV_FUZZ_CHECK(SlotOf(c.GetCurData()).Same(s));
        if constexpr (T::owning) {
            if (!s.full) {
                E e = Make(Key());
                s = SlotOf(e);
                c.SetCurData(e);
            }
        } else {
            E e = Make(Key());
            s = SlotOf(e);
            c.SetCurData(e);
        }
    }

    void FindOps(C& c, Model& m, std::int32_t from, std::int32_t to) {
        const std::int32_t n = m.Len();
        if constexpr (T::owning) {
            // The pointer-level Find: the pointer of a random entry, or null.
            const std::vector<E> items = Items(c);
            const std::int32_t j = m_in.Range(-1, n - 1);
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
            const int x = Key();
            const std::int32_t end = (to < 0 || to >= n) ? n - 1 : to;
            std::int32_t want = -1;
            for (std::int32_t i = from; from >= 0 && i <= end; ++i)
                if (m.Key(i) == x) {
                    want = i;
                    break;
                }
            OV_FUZZ_CHECK(c.Find(FuzzValue(x, 0), from, to) == want);
            // Only -1 stands for the end here.
            VectorQueue q;
            const std::int32_t pre = m_in.Range(0, 2);
            for (std::int32_t k = 0; k < pre; ++k)
                q.items.push_back(-7);
            std::vector<std::int32_t> hits(q.items);
            const std::int32_t endAll = (to == -1 || to >= n) ? n - 1 : to;
            for (std::int32_t i = from; from >= 0 && i <= endAll; ++i)
                if (m.Key(i) == x)
                    hits.push_back(i);
            OV_FUZZ_CHECK(c.Find(FuzzValue(x, 0), q, from, to) == std::int32_t(hits.size()));
            OV_FUZZ_CHECK(q.items == hits);
        }
    }

    void FindToOp(C& c, Model& m, std::int32_t from) {
        if constexpr (T::owning) {
            const std::vector<E> items = Items(c);
            const std::int32_t j = m_in.Range(-1, m.Len() - 1);
            E p = j >= 0 ? items[std::size_t(j)] : nullptr;
            bool want = false;
            for (m.MoveTo(from); !m.IsOut(); m.MoveToNext())
                if (items[std::size_t(m.cur)] == p) {
                    want = true;
                    break;
                }
            OV_FUZZ_CHECK(c.FindTo(p, from) == want);
        } else {
            const int x = Key();
            bool want = false;
            for (m.MoveTo(from); !m.IsOut(); m.MoveToNext())
                if (m.Key(m.cur) == x) {
                    want = true;
                    break;
                }
            OV_FUZZ_CHECK(c.FindTo(FuzzValue(x, 0), from) == want);
        }
    }

    void FindOrOps(C& c, Model& m) {
        if (!Room(m))
            return;
        if constexpr (T::owning) {
            if constexpr (T::list) {
                // By the objects: a copy of x is inserted when no object equals it.
                const FuzzObj x(Key(), ++m_tag);
                std::int32_t found = -1;
                for (std::int32_t i = 0; i < m.Len() && found < 0; ++i)
                    if (m.v[std::size_t(i)].full && m.Key(i) == x.key)
                        found = i;
                if (m_in.Bool()) {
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
                E e = Make(Key());
                m.InsertAt(m.Len(), SlotOf(e));
                m.cur = m.Len() - 1;
                OV_FUZZ_CHECK(c.FindOrAppend(e) == m.cur);
            }
        } else {
            const E e = Make(Key());
            std::int32_t found = -1;
            for (std::int32_t i = 0; i < m.Len() && found < 0; ++i)
                if (m.Key(i) == e.key)
                    found = i;
            if (m_in.Bool()) {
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

    void FindDelOp(C& c, Model& m) {
        if constexpr (T::owning) {
            if (m_in.Bool()) { // FindDel of a pointer: its entry, or a foreign object
                const std::vector<E> items = Items(c);
                const std::int32_t j = m_in.Range(-1, m.Len() - 1);
                std::unique_ptr<FuzzObj> foreign;
                E p = j >= 0 ? items[std::size_t(j)] : nullptr;
                if (!p) {
                    foreign.reset(new FuzzObj(0, ++m_tag));
                    p = foreign.get();
                }
                const std::int32_t i = j >= 0 && items[std::size_t(j)] ? j : -1;
                if (i >= 0) {
                    m.Del(std::int32_t(std::find(items.begin(), items.end(), p) - items.begin()));
                } else if (T::list) {
                    m.WalkedOut(); // the list walks to the end
                }
                OV_FUZZ_CHECK(c.FindDel(p) == (i >= 0 ? 1 : 0));
                return;
            }
            // FindDataDel by the objects; empty entries never match.
            const FuzzObj x(Key(), 0);
            std::int32_t count = 0;
            for (m.MoveToFirst(); !m.IsOut(); m.MoveToNext())
                if (m.v[std::size_t(m.cur)].full && m.Key(m.cur) == x.key) {
                    m.DelCur();
                    ++count;
                }
            OV_FUZZ_CHECK(c.FindDataDel(x) == count);
        } else {
            const int x = Key();
            std::int32_t count = 0;
            for (m.MoveToFirst(); !m.IsOut(); m.MoveToNext())
                if (m.Key(m.cur) == x) {
                    m.DelCur();
                    ++count;
                }
            // x may be an element of the sequence itself.
            const std::int32_t self = m_in.Range(0, c.GetLength());
            if (self < c.GetLength() && m_in.Bool() && c.GetAt(self).key == x)
                OV_FUZZ_CHECK(c.FindDel(c.GetAt(self)) == count);
            else
                OV_FUZZ_CHECK(c.FindDel(FuzzValue(x, 0)) == count);
        }
    }

    void BinaryOps(C& c, Model& m) {
        const std::int32_t n = m.Len();
        if (m.HasEmpty())
            return; // the object searches need an object in every entry they touch
        // Mostly sorted input, so that the found paths are taken too.
        if (m_in.Bool() && n >= 2) {
            m.StableSort(true);
            m.CursorAfterSort();
            if constexpr (T::owning)
                c.Sort(true);
            else
                c.Sort(true);
        }
        const int x = Key();
        const std::int32_t from = m_in.Bool() ? 0 : m_in.Range(-1, n);
        const std::int32_t to = m_in.Bool() ? -1 : m_in.Range(-2, n);
        if (m_in.Bool()) {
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

    void SortIntoOp(C& c, Model& m) {
        if (!Room(m) || m.HasEmpty())
            return;
        if (m_in.Bool() && m.Len() >= 2) {
            m.StableSort(true);
            m.CursorAfterSort();
            c.Sort(true);
        }
        const bool allowEqual = m_in.Bool();
        E e = Make(Key());
        const bool want = m.SortInto(SlotOf(e), allowEqual);
        const bool got = c.SortInto(e, allowEqual);
        OV_FUZZ_CHECK(got == want);
        if constexpr (T::owning) {
            if (!got)
                Drop(e); // stays the caller's
        }
    }

    void SortOps(C& c, Model& m) {
        const int kind = m_in.Byte() % 4;
        const std::int32_t n = m.Len();
        if constexpr (T::owning) {
            if (kind == 0) { // by the objects, empty entries last
                const bool asc = m_in.Bool();
                m.StableSort(asc);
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
                if (T::list && m.HasEmpty())
                    return;
                m.StableSort(true);
                m.CursorAfterSort();
                c.Sort(&ObjAscending);
            } else if constexpr (!T::list) {
                const bool asc = m_in.Bool();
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
                for (const FuzzValue& e : Items(c))
                    after.push_back(e.tag);
                std::sort(before.begin(), before.end());
                std::sort(after.begin(), after.end());
                OV_FUZZ_CHECK(before == after);
                for (Slot& s : m.v)
                    s.known = false;
                m.CursorAfterSort();
                return;
            }
            const bool asc = kind != 1;
            m.StableSort(asc);
            m.CursorAfterSort();
            if (kind == 2)
                c.Sort(asc);
            else
                c.Sort(asc ? &ValueAscending : &ValueDescending);
        }
    }

    /// The slices of c fill o (or c itself, which does nothing).
    void SliceOps(C& c, Model& m, C& o, Model& mo) {
        const std::int32_t n = m.Len();
        const int kind = m_in.Byte() % 3;
        const bool self = (m_in.Byte() & 7) == 0;
        std::int32_t from = 0, count = 0;
        if (kind == 0) {
            count = std::clamp(m_in.Range(-1, n + 1), 0, n);
        } else if (kind == 1) {
            count = std::clamp(m_in.Range(-1, n + 1), 0, n);
            from = n - count;
        } else {
            std::int32_t f = m_in.Range(-1, n), t = m_in.Range(-2, n);
            f = std::max(f, 0);
            t = std::min(t, n - 1);
            from = f;
            count = t >= f ? t - f + 1 : 0;
        }
        C& out = self ? c : o;
        // The arguments again, as the call takes them.
        if (!self) {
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

    void CopyOps(C& c, Model& m, C& o, Model& mo) {
        const int kind = m_in.Byte() % 5;
        if (kind == 0) { // copy construction
            C copy(c);
            Model mc = m;
            mc.WalkedOut();
            mc.Rebuilt(0);
            mc.space = mc.Len();
            mc.unit = 10;
            Check(copy, mc);
            if constexpr (T::owning) {
                const std::vector<E> mine = Items(c);
                for (FuzzObj* p : Items(copy))
                    OV_FUZZ_CHECK(!p || (p->IsAlive() &&
                                         std::find(mine.begin(), mine.end(), p) == mine.end()));
            }
            return;
        }
        if (kind == 1 || kind == 2) { // o = c, o.DeepCopy(c), or itself
            const bool self = (m_in.Byte() & 7) == 0;
            C& src = self ? o : c;
            if (!self) {
                mo.v = m.v;
                mo.space = mo.Len();
                mo.WalkedOut();
            }
            if (kind == 1 && kIndexed)
                mo.Rebuilt(0); // an indexed list's assignment rebuilds its index
            if (kind == 1)
                o = src;
            else
                o.DeepCopy(src);
            return;
        }
        // o << c, or c << c, which doubles c.
        const bool self = (m_in.Byte() & 3) == 0;
        Model& md = self ? m : mo;
        C& dst = self ? c : o;
        const std::vector<Slot> add = m.v;
        if (md.Len() + std::int32_t(add.size()) > kMaxLength)
            return;
        const std::int32_t old = md.Len();
        md.v.insert(md.v.end(), add.begin(), add.end());
        if (!T::owning || !add.empty())
            md.space = md.Len();
        (void)old;
        md.WalkedOut();
        dst << c;
    }

    static bool Equal(const C& a, const C& b) { return a == b; }
    static bool ModelEqual(const Model& a, const Model& b) {
        if (a.Len() != b.Len())
            return false;
        for (std::int32_t i = 0; i < a.Len(); ++i) {
            const Slot &x = a.v[std::size_t(i)], &y = b.v[std::size_t(i)];
            if (x.full != y.full || (x.full && x.key != y.key))
                return false;
        }
        return true;
    }

    void SetLengthOp(C& c, Model& m) {
        const std::int32_t n = m.Len();
        const std::int32_t k = m_in.Range(-1, n + 5);
        const bool keep = m_in.Bool();
        if (k > kMaxLength)
            return;
        const std::int32_t len = k < 0 ? 0 : k;
        if (m.IsArray()) {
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
            m.ReAllocate(len);
        } else if (len < n) {
            m.v.resize(std::size_t(len));
            m.cur = len - 1; // shrinking deletes at the tail
        }
        c.SetLength(k, keep);
    }

    void ArrayOps(C& c, Model& m) {
        const std::int32_t n = m.Len();
        const int kind = m_in.Byte() % 3;
        if (kind == 0) {
            const std::int32_t s = m_in.Range(n - 2, n + 6);
            bool want = s >= n;
            if (want && !(T::owning && s == n))
                m.space = s;
            OV_FUZZ_CHECK(c.SetSpaceSize(s) == want);
        } else if (kind == 1) {
            const std::int32_t u = m_in.Range(-2, 12);
            m.unit = u < 0 ? 0 : u;
            c.SetAllocUnit(u);
        } else if constexpr (!T::list) {
            // Detach, then Attach the same block with the old length.
            E* p = c.Detach();
            OV_FUZZ_CHECK(c.GetLength() == 0 && c.GetSpaceSize() == 0 && c.GetCur() == -1);
            c.Attach(n, p);
            m.cur = -1;
            m.space = p ? n : 0;
            if (!p)
                m.v.clear();
        }
    }

    void OwningOps(C& c, Model& m) {
        if constexpr (T::owning) {
            const std::int32_t n = m.Len();
            const int kind = m_in.Byte() % 8;
            switch (kind) {
            case 0: // ReleaseCur
                if (!m.IsOut())
                    m.v[std::size_t(m.cur)] = Slot{false, 0, 0, true};
                c.ReleaseCur();
                break;
            case 1: { // Release(i)
                const std::int32_t i = m_in.Range(-1, n);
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
                const int form = m_in.Byte() % 4;
                const std::int32_t i = m_in.Range(-1, n);
                if (form == 1)
                    m.MoveTo(i);
                else if (form == 2)
                    m.MoveToFirst();
                else if (form == 3)
                    m.MoveToLast();
                const Slot want = m.IsOut() ? Slot{false, 0, 0, true} : m.v[std::size_t(m.cur)];
                if (!m.IsOut()) {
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
                delete p; // the caller's now
                break;
            }
            case 5: { // PlaceIn
                if (!Room(m))
                    break;
                E e = Make(Key());
                std::int32_t i = 0;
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
                const std::int32_t i = m_in.Range(-1, n);
                OV_FUZZ_CHECK(c.IsEmptyData(i) == (!m.Valid(i) || !m.v[std::size_t(i)].full));
                if (m.Valid(i) && m.v[std::size_t(i)].full) {
                    OV_FUZZ_CHECK(c.GetPData(i).tag == m.v[std::size_t(i)].tag);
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

    void OwningSearchOps(C& c, Model& m) {
        if constexpr (T::owning) {
            const std::int32_t n = m.Len();
            const FuzzObj x(Key(), 0);
            const std::int32_t from = m_in.Range(T::list ? 0 : -1, n);
            const std::int32_t to = m_in.Range(-2, n);
            const std::int32_t end = (to < 0 || to >= n) ? n - 1 : to;
            auto match = [&](std::int32_t i) {
                return m.v[std::size_t(i)].full && m.Key(i) == x.key;
            };
            const int kind = m_in.Byte() % 3;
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
                q.items.push_back(-3);
                std::vector<std::int32_t> hits(q.items);
                for (std::int32_t i = from; from >= 0 && i <= end; ++i)
                    if (match(i))
                        hits.push_back(i);
                OV_FUZZ_CHECK(c.FindData(x, q, from, to) == std::int32_t(hits.size()));
                OV_FUZZ_CHECK(q.items == hits);
            } else if constexpr (T::list) {
                bool want = false;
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
    /// head node, and for an owning list their objects.
    static void FreeChain(OvListNode<E>* first, OvListNode<E>* head) {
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

    void ListOps(C& c, Model& m, C& o, Model& mo) {
        if constexpr (T::list) {
            const std::int32_t n = m.Len();
            const int kind = m_in.Byte() % 9;
            switch (kind) {
            case 0: { // InsertAfterCur
                if (!Room(m))
                    break;
                E e = Make(Key());
                m.cur = m.cur < 0 ? 0 : m.cur + 1;
                m.InsertAt(m.cur, SlotOf(e));
                c.InsertAfterCur(e);
                break;
            }
            case 1: { // DetachAfterCur, Detach, DetachAfter(i)
                const int form = m_in.Byte() % 3;
                const std::int32_t i = m_in.Range(-1, n);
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
                FreeChain(chain, head);
                break;
            }
            case 2:
            case 3: { // Conbine(o, index): o's tail moves to the end of c
                const std::int32_t index = m_in.Range(-1, mo.Len());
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
                const bool atCur = m_in.Bool();
                const std::int32_t i = m_in.Range(-1, n);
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
                OV_FUZZ_CHECK(c.Conbine(c, m_in.Range(0, n)) == n);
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
                const std::int32_t from = m_in.Range(-1, n), to = m_in.Range(-1, n);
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

    OvFuzzInput& m_in;
    int m_tag = 0;
    Model m_ma, m_mb;
    std::unique_ptr<C> m_a, m_b;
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OvFuzzInput in(data, size);
    switch (in.Byte() % 7) {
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
    case 5:
        RunOne<OvXList<FuzzValue>>(in);
        break;
    default:
        RunOne<OvPXList<FuzzObj>>(in);
        break;
    }
    return 0;
}
