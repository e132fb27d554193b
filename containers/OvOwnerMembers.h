// SPDX-License-Identifier: MIT
/// \file
/// The members that the owning array and the owning lists share, written once.
///
/// OvDynPArray and OvOwningList keep their own declarations, so that the
/// exported instances, the member pointers and the virtual slots stay as they
/// are; each shared member is a one-line call into OvOwnerMembers, which works
/// through the owner's own TakeOffCur, ReleaseCur, GetCurData and searches:
///
/// \code
///   class OvDynPArray : ... {
///       friend struct ov_detail::OvOwnerMembers;
///       void ReleaseAll() { ov_detail::OvOwnerMembers::ReleaseAll(*this); }
///   };
/// \endcode
///
/// An owner befriends the struct: the searches it calls are protected members
/// of the sequence interface.

#ifndef ORVANBASE_CONTAINERS_OVOWNERMEMBERS_H
#define ORVANBASE_CONTAINERS_OVOWNERMEMBERS_H

#include "containers/OvElementLess.h"
#include "containers/OvOwnedEntry.h"
#include "containers/OvQuene.h"

#include <cstdint>
#include <type_traits>

namespace ov_detail {

/// Enables the deleted Sort(F)/StableSort(F) of an owner of T over the sequence Seq for
/// every F that is neither of its comparisons (it would convert to bool).
template <class F, class T, class Seq>
using OvStrayOwnerSortArg =
    std::enable_if_t<OvIsStraySortArg<F, typename Seq::CompareFunc, int (*)(const T&, const T&)>,
                     int>;

struct OvOwnerMembers {
    /// to, or the last index when to < 0 or to >= length.
    template <class O>
    static std::int32_t EndOf(const O& o, std::int32_t to) {
        return (to < 0 || to >= o.m_nLength) ? o.m_nLength - 1 : to;
    }
    template <class O>
    static void Release(O& o, std::int32_t i) {
        o.MoveTo(i);
        o.ReleaseCur();
    }
    template <class O>
    static void ReleaseAll(O& o) {
        for (o.MoveToFirst(); !o.IsOut(); o.MoveToNext())
            o.ReleaseCur();
    }
    template <class O>
    static auto TakeOff(O& o, std::int32_t i) {
        o.MoveTo(i);
        return o.TakeOffCur();
    }
    template <class O>
    static auto TakeOffHead(O& o) {
        o.MoveToFirst();
        return o.TakeOffCur();
    }
    template <class O>
    static auto TakeOffTail(O& o) {
        o.MoveToLast();
        return o.TakeOffCur();
    }
    template <class O, class T>
    static std::int32_t FindData(const O& o, const T& x, std::int32_t from, std::int32_t to) {
        return o.FindFirstIf(from, EndOf(o, to),
                             [&x](T* const& e) { return OvOwnedEntry<T>::Holds(e, x); });
    }
    template <class O, class T>
    static std::int32_t FindData(const O& o, const T& x, OvQuene<std::int32_t>& positions,
                                 std::int32_t from, std::int32_t to) {
        return o.FindAllIf(positions, from, EndOf(o, to),
                           [&x](T* const& e) { return OvOwnedEntry<T>::Holds(e, x); });
    }
    /// Ordered insertion of p behind every equal object, through the owner's BFindDataTo.
    template <class O, class T>
    static bool SortInto(O& o, T* p, bool allowEqual) {
        if (!p)
            return false;
        if (o.BFindDataTo(*p, 0, -1)) {
            if (!allowEqual)
                return false;
            o.MoveToNext();
            while (!o.IsOut() && OvOwnedEntry<T>::Holds(o.GetCurData(), *p))
                o.MoveToNext();
        }
        o.InsertCur(p);
        return true;
    }
    /// The merge sort by the objects under T's <, empty entries last.
    template <class T, class O>
    static void StableSort(O& o, bool ascending) {
        if constexpr (OvHasLess<T>::value)
            o.StableSortBy([ascending](T* const& a, T* const& b) {
                return OvOwnedEntry<T>::BeforeEmptyLast(a, b, ascending);
            });
    }
    /// The merge sort with compare applied to the objects, empty entries last.
    template <class T, class O>
    static void StableSort(O& o, int (*compare)(const T&, const T&)) {
        o.StableSortBy([compare](T* const& a, T* const& b) {
            return OvOwnedEntry<T>::BeforeEmptyLast(a, b, compare);
        });
    }
};

} // namespace ov_detail

#endif // ORVANBASE_CONTAINERS_OVOWNERMEMBERS_H
