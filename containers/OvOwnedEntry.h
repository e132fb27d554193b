// OvOwnedEntry.h - the rules for entries of the owning containers.
//
// An owning container holds T* entries that are either empty (null) or point
// to an object created with new that the container alone owns. Every owning
// container (OvDynPArray, OvPDList and the containers built on them) deletes,
// duplicates and compares its entries through OvOwnedEntry<T>, so the rules
// live in one place:
//
//   OvOwnedEntry<T>::Release(entry);            // delete the object, empty the entry
//   T* copy = OvOwnedEntry<T>::Duplicate(p);    // Clone() when T has one, else new T(*p)
//   bool same = OvOwnedEntry<T>::Equal(p, q);   // both empty, or objects that are ==
//
// A copy never gives an object a second owner: copies of owning containers,
// and DeepCopy or << from another owner, duplicate each object. Owning
// containers derive from OvOwnerTag as well, so that such a source is
// recognised even when it is passed as a plain sequence of pointers:
//
//   if (OvOwnedEntry<T>::IsOwner(source))
//       OvOwnedEntry<T>::DeepCopy(*this, source);   // duplicates
//   else
//       Base::DeepCopy(source);                     // takes the pointers over

#ifndef ORVANBASE_CONTAINERS_OVOWNEDENTRY_H
#define ORVANBASE_CONTAINERS_OVOWNEDENTRY_H

#include <cstdint>
#include <type_traits>
#include <utility>

#include "containers/OvDynArrayBase.h"
#include "containers/OvElementLess.h"

/// Marks a sequence of T* that owns the objects its entries point to. Empty,
/// not polymorphic: deriving from it adds no field and no virtual slot.
class OvOwnerTag {};

namespace ov_detail {

/// True when T has a Clone() const whose result converts to T*.
template <class T, class = void>
struct OvHasClone : std::false_type {};
template <class T>
struct OvHasClone<
    T, std::enable_if_t<std::is_convertible_v<decltype(std::declval<const T&>().Clone()), T*>>>
    : std::true_type {};

} // namespace ov_detail

template <class T>
struct OvOwnedEntry {
    /// Deletes the entry's object, if any, and leaves the entry empty. The entry
    /// is emptied first, so a destructor that looks back finds no dangling pointer.
    static void Release(T*& entry) {
        T* p = entry;
        entry = nullptr;
        delete p;
    }

    /// A new object equal to *p, owned by the caller: p->Clone() when T has a
    /// Clone() const, otherwise T's copy constructor. Null for an empty entry,
    /// a Clone() that returns null, or a T that can be neither cloned nor copied.
    static T* Duplicate(const T* p) {
        if (!p)
            return nullptr;
        if constexpr (ov_detail::OvHasClone<T>::value)
            return p->Clone();
        else if constexpr (std::is_copy_constructible_v<T>)
            return new T(*p);
        else
            return nullptr;
    }

    /// Both entries empty, or both hold objects that are ==.
    static bool Equal(const T* a, const T* b) { return a ? (b && *a == *b) : !b; }

    /// The entry holds an object == x; an empty entry never matches.
    static bool Holds(const T* entry, const T& x) { return entry && *entry == x; }

    /// Ordering of entries by their objects under T's own <, with every empty entry
    /// after every object; usable as less(key, entry) and less(entry, key) in the
    /// binary searches, and on two entries.
    struct Less {
        bool operator()(const T& x, const T* e) const { return !e || ov_detail::OvLess<T>(x, *e); }
        bool operator()(const T* e, const T& x) const { return e && ov_detail::OvLess<T>(*e, x); }
        bool operator()(const T* a, const T* b) const {
            return a && (!b || ov_detail::OvLess<T>(*a, *b));
        }
    };

    /// Out-of-order test of the pair lo (lower index), hi for a stable sort that
    /// puts empty entries last in both directions: hi holds an object and either lo
    /// is empty or, ascending, *hi < *lo (descending, *lo < *hi).
    static bool OutOfOrderEmptyLast(const T* lo, const T* hi, bool ascending) {
        if (!hi)
            return false;
        if (!lo)
            return true;
        return ascending ? ov_detail::OvLess<T>(*hi, *lo) : ov_detail::OvLess<T>(*lo, *hi);
    }

    /// less(a, b) of the owners' StableSort: a holds an object and b is empty or,
    /// ascending, *a < *b (descending, *b < *a); empty entries go last, in order.
    static bool BeforeEmptyLast(const T* a, const T* b, bool ascending) {
        return a &&
               (!b || (ascending ? ov_detail::OvLess<T>(*a, *b) : ov_detail::OvLess<T>(*b, *a)));
    }

    /// True when the sequence owns its objects (derives from OvOwnerTag).
    static bool IsOwner(const OvDynArrayBase<T*>& s) {
        return dynamic_cast<const OvOwnerTag*>(&s) != nullptr;
    }

    /// target's objects are deleted and its entries become duplicates of source's,
    /// through the sequence interface; the cursor ends out. From itself: unchanged.
    static void DeepCopy(OvDynArrayBase<T*>& target, const OvDynArrayBase<T*>& source) {
        if (&target == &source)
            return;
        target.SetLength(source.GetLength(), false);
        target.MoveToFirst();
        for (T* const* p = source.GetFirst(); p && !target.IsOut(); p = source.GetNext(p)) {
            target.SetCurData(Duplicate(*p));
            target.MoveToNext();
        }
    }

    /// Appends duplicates of source's objects to target (a target that is its own
    /// source doubles); the cursor ends out.
    static void Append(OvDynArrayBase<T*>& target, const OvDynArrayBase<T*>& source) {
        const std::int32_t n = target.GetLength();
        target.SetLength(n + source.GetLength(), true);
        target.MoveTo(n);
        for (T* const* p = source.GetFirst(); p && !target.IsOut(); p = source.GetNext(p)) {
            target.SetCurData(Duplicate(*p));
            target.MoveToNext();
        }
    }

    /// The owning form of the interface's Move: the pointer moves and the entry it
    /// leaves is emptied before it is deleted, so no object is deleted. An invalid
    /// from or a to outside 0..length returns false and changes nothing.
    static bool Move(OvDynArrayBase<T*>& s, std::int32_t from, std::int32_t to) {
        if (to == from || std::int64_t(to) == std::int64_t(from) + 1)
            return false;
        if (!s.IsValidIndex(from) || to < 0 || to > s.GetLength())
            return false;
        s.MoveTo(from);
        T* v = s.GetCurData();
        s.SetCurData(nullptr); // deleting the old entry below must not delete v
        s.Insert(to, v);
        if (from > to) {
            s.Del(from + 1);
            s.MoveTo(to);
        } else {
            s.Del(from);
            s.MoveTo(to - 1);
        }
        return true;
    }

    /// Deletes every object == x with its entry through s's DelCur and returns how
    /// many; the cursor ends out. When x is one of s's own objects its entry is
    /// emptied and removed in turn, and x itself is deleted after the walk, so that
    /// the comparisons still see it.
    static std::int32_t FindDataDel(OvDynArrayBase<T*>& s, const T& x) {
        std::int32_t count = 0;
        T* self = nullptr;
        for (s.MoveToFirst(); !s.IsOut(); s.MoveToNext()) {
            T* e = s.GetCurData();
            if (!Holds(e, x))
                continue;
            if (e == &x) {
                self = e;
                s.SetCurData(nullptr);
            }
            s.DelCur();
            ++count;
        }
        delete self;
        return count;
    }

    /// Replaces every entry of s by a duplicate of its object, so that s no longer
    /// shares objects with the owner it was filled from; the cursor ends out. If a
    /// duplication fails, the entries not yet duplicated are emptied, so that s never
    /// owns an object of the other owner.
    static void DuplicateAll(OvDynArrayBase<T*>& s) {
        s.MoveToFirst();
        try {
            for (; !s.IsOut(); s.MoveToNext())
                s.SetCurData(Duplicate(s.GetCurData()));
        } catch (...) {
            for (; !s.IsOut(); s.MoveToNext())
                s.SetCurData(nullptr);
            throw;
        }
    }

    /// Deletes every object of s, which owns them, and empties its entries; the length
    /// stays and the cursor ends out. A slice into an owning list overwrites the entries
    /// that its SetLength keeps, so their objects go first.
    static void ReleaseAll(OvDynArrayBase<T*>& s) {
        for (s.MoveToFirst(); !s.IsOut(); s.MoveToNext())
            Release(s.GetCurData());
    }
};

#endif // ORVANBASE_CONTAINERS_OVOWNEDENTRY_H
