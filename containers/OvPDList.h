// SPDX-License-Identifier: MIT
/// \class OvPDList
/// A doubly linked list of pointers that owns the objects.
///
/// OvPDList<T> is an OvDList<T*> whose entries are empty (null) or point to
/// objects created with new and owned by the list: the list counterpart of
/// OvDynPArray<T>. Unlike the array, taking an object off removes its entry.
/// Objects are found, sorted and inserted in order by their own values:
///
/// \code
///   OvPDList<Job> jobs;
///   jobs.SortInto(new Job(3), true);
///   jobs.SortInto(new Job(1), true);    // [1, 3]
///   if (jobs.BFindDataTo(Job(2)))       // false: the cursor is on 3
///       ...
///   Job* next = jobs.TakeOffHead();     // the caller owns it now; [3]
/// \endcode
///
/// Every member beyond OvDList<T*>'s is described in OvOwningList.h, which
/// OvPXList<T> shares.

#ifndef ORVANBASE_CONTAINERS_OVPDLIST_H
#define ORVANBASE_CONTAINERS_OVPDLIST_H

#include "containers/OvDList.h"
#include "containers/OvOwningList.h"

#include <cstdint>

/// \details On allocation failure: as OvOwningList: no object is lost or given a second owner.
template <class T>
class OvPDList : public OvOwningList<T, OvDList<T*>> {
    using Base = OvOwningList<T, OvDList<T*>>;

public:
    /// An empty list with a null head-node element.
    OvPDList() = default;
    /// An empty list with a null head-node element, then n empty entries.
    explicit OvPDList(std::int32_t n) : Base(n) {}
    /// Deep: each object is duplicated (Clone() when T has one, else its copy
    /// constructor; a null Clone leaves an empty entry). The cursor ends out.
    OvPDList(const OvPDList& other) : Base(other) {}
    /// Deletes this list's objects, then duplicates other's. Itself: unchanged.
    OvPDList& operator=(const OvPDList& other) {
        Base::operator=(other);
        return *this;
    }
    /// From any sequence of pointers: duplicates when it owns its objects, otherwise
    /// its pointers, which this list then owns.
    OvPDList& operator=(const OvDynArrayBase<T*>& other) {
        Base::operator=(other);
        return *this;
    }
    /// Same length, and at every position both entries empty or both objects ==.
    bool operator==(const OvPDList& other) const { return Base::operator==(other); }
    bool operator!=(const OvPDList& other) const { return !(*this == other); }

    /// Standard iteration; on an OvPDList itself it steps along the nodes (see OvList::begin).
    typename OvDynArrayBase<T*>::iterator begin() { return this->template WalkFrom<OvPDList>(); }
    typename OvDynArrayBase<T*>::const_iterator begin() const {
        return this->template WalkFrom<OvPDList>();
    }
    typename OvDynArrayBase<T*>::const_iterator cbegin() const { return begin(); }
};

#endif // ORVANBASE_CONTAINERS_OVPDLIST_H
