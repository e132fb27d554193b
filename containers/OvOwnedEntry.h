// SPDX-License-Identifier: MIT
/// \class OvOwnedEntry
/// The rules for entries of the owning containers.
///
/// An owning container holds T* entries that are either empty (null) or point
/// to an object created with new that the container alone owns. Every owning
/// container (OvDynPArray, OvPDList and the containers built on them) deletes,
/// duplicates and compares its entries through OvOwnedEntry<T>, so the rules
/// live in one place:
///
/// \code
///   OvOwnedEntry<T>::Release(entry);            // delete the object, empty the entry
///   T* copy = OvOwnedEntry<T>::Duplicate(p);    // Clone() when T has one, else new T(*p)
///   bool same = OvOwnedEntry<T>::Equal(p, q);   // both empty, or objects that are ==
/// \endcode
///
/// A copy never gives an object a second owner. Owning containers derive from
/// OvOwnerTag, an empty mark, so that every copy of the sequence interface
/// (DeepCopy, <<, the slices Left/Right/Mid, assignment) finds out through
/// dynamic_cast whether its target or its source owns, whatever static type
/// the call went through: an OvDynPArray<T> reached as an OvDynArrayBase<T*>&
/// still gets duplicates. All of them run through ov_detail::OvAssignRun and
/// OvAppendRun below:
///
/// \code
///   owner <- owner:      the target's objects are deleted, the entries become
///                        duplicates (Clone() when T has one, else new T(*p))
///   owner <- non-owner:  the target takes the pointers over; no object the
///                        source names is deleted, so an owner can be reordered
///                        through a view of its own pointers
///   other <- anything:   the pointers are copied
/// \endcode
///
/// An owner's own DeepCopy, << and slices are one line each that call these.

#ifndef ORVANBASE_CONTAINERS_OVOWNEDENTRY_H
#define ORVANBASE_CONTAINERS_OVOWNEDENTRY_H

#include "containers/OvElementLess.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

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

/// True when T is a complete type here.
template <class T, class = void>
inline constexpr bool OvIsComplete = false;
template <class T>
inline constexpr bool OvIsComplete<T, std::void_t<decltype(sizeof(T))>> = true;

/// True when T, a sequence's element type, can point to objects a sequence owns.
template <class T>
inline constexpr bool OvIsOwnable =
    std::is_pointer_v<T>&& std::is_object_v<std::remove_pointer_t<T>>;

/// True when the sequence s of T owns the objects its entries point to.
template <class T, class Seq>
bool OvOwnsEntries(const Seq& s) {
    if constexpr (OvIsOwnable<T>)
        return dynamic_cast<const OvOwnerTag*>(&s) != nullptr;
    else
        return false;
}

/// The n elements of a sequence from index from on. First() is the first one's address
/// (null when n is 0), Next(p) the one after p. A copy calls First() only after resizing
/// its target, so that a sequence appended to itself is read where its elements now are.
template <class E, class Seq>
struct OvSeqRun {
    const Seq& seq;
    std::int32_t from;
    std::int32_t n;
    const E* First() const {
        return n <= 0 ? nullptr : from == 0 ? seq.GetFirst() : &seq.GetAt(from);
    }
    const E* Next(const E* p) const { return seq.GetNext(p); }
    /// True when the sequence owns its objects; asked only when the target owns too.
    bool Owns() const { return OvOwnsEntries<E>(seq); }
};

/// The n elements of a block (a plain array's storage).
template <class E>
struct OvBlockRun {
    const E* data;
    std::int32_t n;
    const E* First() const { return n > 0 ? data : nullptr; }
    const E* Next(const E* p) const { return p + 1 < data + n ? p + 1 : nullptr; }
    /// A plain array never owns its elements' objects.
    bool Owns() const { return false; }
};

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
        static_assert(ov_detail::OvIsComplete<T>,
                      "copying a sequence of T* needs T complete: an owner of T duplicates "
                      "its objects, whatever static type the copy goes through");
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
    /// The same by a comparison of the objects: a holds an object and b is empty or
    /// compare(*a, *b) < 0.
    template <class Compare>
    static bool BeforeEmptyLast(const T* a, const T* b, Compare compare) {
        return a && (!b || compare(*a, *b) < 0);
    }

    /// Readies target, an owner, to become the elements of run through its own
    /// SetLength(n, false) and SetCurData. From an owner (sourceOwns) target's objects are
    /// deleted; the entries then take duplicates. From a sequence that does not own them,
    /// target takes the pointers over and its objects are deleted, except those run names:
    /// their entries are emptied first, so that an owner can be reordered through a view of
    /// its own pointers. (A list's SetCurData overwrites without deleting, so without this
    /// the objects it overwrote were lost.) Should the copy then fail for want of memory,
    /// the named objects stay with whoever holds the source.
    template <class Seq, class Run>
    static void PrepareAssign(Seq& target, const Run& run, bool sourceOwns) {
        if (!sourceOwns)
            EmptyNamedEntries(target, run);
        ReleaseAll(target);
    }

    /// The owning form of the interface's Move: the pointer moves and the entry it
    /// leaves is emptied before it is deleted, so no object is deleted. An invalid
    /// from or a to outside 0..length returns false and changes nothing.
    template <class Seq>
    static bool Move(Seq& s, std::int32_t from, std::int32_t to) {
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
    template <class Seq>
    static std::int32_t FindDataDel(Seq& s, const T& x) {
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

    /// Deletes every object of s, which owns them, and empties its entries; the length
    /// stays and the cursor ends out.
    template <class Seq>
    static void ReleaseAll(Seq& s) {
        for (s.MoveToFirst(); !s.IsOut(); s.MoveToNext())
            Release(s.GetCurData());
    }

private:
    /// Empties every entry of s whose object run names, so that resizing s deletes none
    /// of them. The run's pointers are looked up in a sorted copy: one pass over each.
    template <class Seq, class Run>
    static void EmptyNamedEntries(Seq& s, const Run& run) {
        if (run.n <= 0 || s.GetLength() == 0)
            return;
        std::vector<const T*> named;
        named.reserve(static_cast<std::size_t>(run.n));
        std::int32_t i = 0;
        for (T* const* p = run.First(); p && i < run.n; p = run.Next(p), ++i)
            if (*p)
                named.push_back(*p);
        std::sort(named.begin(), named.end(), std::less<const T*>());
        for (s.MoveToFirst(); !s.IsOut(); s.MoveToNext()) {
            const T* e = s.GetCurData();
            if (e && std::binary_search(named.begin(), named.end(), e, std::less<const T*>()))
                s.SetCurData(nullptr);
        }
    }
};

namespace ov_detail {

/// Writes the elements of run into target from its cursor on, until either ends:
/// duplicates of the objects when duplicate is set, otherwise the elements themselves.
template <class T, class Seq, class Run>
void OvWriteRun(Seq& target, const Run& run, bool duplicate) {
    for (const T* p = run.First(); p && !target.IsOut(); p = run.Next(p)) {
        if constexpr (OvIsOwnable<T>)
            target.SetCurData(duplicate ? OvOwnedEntry<std::remove_pointer_t<T>>::Duplicate(*p)
                                        : *p);
        else
            target.SetCurData(*p);
        target.MoveToNext();
    }
    (void)duplicate;
}

/// The one copy of a run into a sequence, behind DeepCopy, the slices and assignment:
/// SetLength(n, false), then SetCurData for every element; the cursor ends out. A target
/// that owns its objects follows OvOwnedEntry::PrepareAssign and gets duplicates from an
/// owner, whatever static type the call went through.
template <class T, class Seq, class Run>
void OvAssignRun(Seq& target, const Run& run) {
    bool duplicate = false;
    if constexpr (OvIsOwnable<T>) {
        if (OvOwnsEntries<T>(target)) {
            duplicate = run.Owns();
            OvOwnedEntry<std::remove_pointer_t<T>>::PrepareAssign(target, run, duplicate);
        }
    }
    target.SetLength(run.n, false);
    target.MoveToFirst();
    OvWriteRun<T>(target, run, duplicate);
}

/// The one append of a run to a sequence, behind <<: SetLength(n + m, true), then the
/// elements from index n on; the cursor ends out. An owner appended from an owner gets
/// duplicates (a target that is its own source doubles).
template <class T, class Seq, class Run>
void OvAppendRun(Seq& target, const Run& run) {
    const std::int32_t n = target.GetLength();
    target.SetLength(n + run.n, true);
    target.MoveTo(n);
    OvWriteRun<T>(target, run, OvOwnsEntries<T>(target) && run.Owns());
}

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVOWNEDENTRY_H
