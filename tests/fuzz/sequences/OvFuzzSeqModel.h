// SPDX-License-Identifier: MIT
// OvFuzzSeqModel.h - the element types of the sequence fuzzer, the reference
// model of the cursor contract, and the traits of the containers it stands for.
//
// The model is a vector of slots and an index cursor, with each family's out
// values (arrays step to cursor == length past the end, lists only to -1). Its
// algorithms (binary searches, ordered insertion, Move, Reverse) are written
// step by step from the contract on the model's own cursor moves, so they
// predict the cursor also on unsorted input.

#ifndef ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQMODEL_H
#define ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQMODEL_H

#include "OvFuzz.h"
#include "OvFuzzQueue.h"
#include "containers/OvDList.h"
#include "containers/OvDynArray.h"
#include "containers/OvDynPArray.h"
#include "containers/OvList.h"
#include "containers/OvPDList.h"
#include "containers/OvPXList.h"
#include "containers/OvQuene.h"
#include "containers/OvXList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace ov_fuzz::seq {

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
    // Virtual, so that the type is not standard-layout, as a caller's polymorphic element:
    // the value lists then find their nodes by the links (the pointer lists by the cast).
    virtual ~FuzzValue() { live -= Counted(); }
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

inline int ValueAscending(const FuzzValue& a, const FuzzValue& b) { return a.key - b.key; }
inline int ValueDescending(const FuzzValue& a, const FuzzValue& b) { return b.key - a.key; }
/// Not an ordering: a belongs after b when its key is one more modulo 3.
inline int ValueCyclic(const FuzzValue& a, const FuzzValue& b) {
    return ((a.key - b.key) % 3 + 3) % 3 == 1 ? 1 : -1;
}
inline int ObjAscending(const FuzzObj& a, const FuzzObj& b) { return a.key - b.key; }
/// Pointers by their objects' keys, empty entries after every object.
inline int PtrAscending(FuzzObj* const& a, FuzzObj* const& b) {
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

/// The indexed lists with a block index from the start: the same contract.
struct BlockXList : OvXList<FuzzValue> {
    BlockXList() { UseBlockIndex(); }
};
struct BlockPXList : OvPXList<FuzzObj> {
    BlockPXList() { UseBlockIndex(); }
};
template <>
struct Traits<BlockXList> : Traits<OvXList<FuzzValue>> {
    static constexpr const char* name = "OvXList with blocks";
};
template <>
struct Traits<BlockPXList> : Traits<OvPXList<FuzzObj>> {
    static constexpr const char* name = "OvPXList with blocks";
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

inline Slot SlotOf(const FuzzValue& e) { return Slot{true, e.key, e.tag, true}; }
inline Slot SlotOf(const FuzzObj* p) {
    return p ? Slot{true, p->key, p->tag, true} : Slot{false, 0, 0, true};
}

} // namespace ov_fuzz::seq

#endif // ORVANBASE_TESTS_FUZZ_SEQUENCES_OVFUZZSEQMODEL_H
