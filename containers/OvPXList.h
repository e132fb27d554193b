// SPDX-License-Identifier: MIT
/// \class OvPXList
/// An indexed doubly linked list of pointers that owns the objects.
///
/// OvPXList<T> is an OvXList<T*> with the ownership rules, empty entries and
/// object-level members of OvPDList<T> (see OvOwningList.h): MoveTo reaches
/// any position within 24 steps, so the binary search through the cursor
/// stays cheap on long sorted lists:
///
/// \code
///   OvPXList<Node> nodes;
///   nodes.SortInto(new Node(5), false);     // filed in order, owned by the list
///   if (nodes.BFindDataTo(Node(5)))
///       Node* mine = nodes.TakeOffCur();    // the caller owns it again
/// \endcode
///
/// Copies duplicate every object (Clone() when T has one, else its copy
/// constructor), so no object has two owners.

#ifndef ORVANBASE_CONTAINERS_OVPXLIST_H
#define ORVANBASE_CONTAINERS_OVPXLIST_H

#include "containers/OvOwningList.h"
#include "containers/OvXList.h"

/// \details On allocation failure: as OvOwningList, and the node index always matches the list.
template <class T>
class OvPXList : public OvOwningList<T, OvXList<T*>> {
    using Base = OvOwningList<T, OvXList<T*>>;

public:
    /// An empty indexed list whose head node's element is null.
    OvPXList() : Base() {}
    /// Deep: each object is duplicated (a null Clone leaves an empty entry); the index
    /// is rebuilt over the copy's nodes, which leaves the cursor on the last position it
    /// records.
    OvPXList(const OvPXList& other) : Base(other) {}
    /// Deletes this list's objects, then duplicates other's (itself: unchanged); the index
    /// is rebuilt as by the copy constructor, which leaves the cursor on the last position
    /// it records.
    OvPXList& operator=(const OvPXList& other) {
        Base::operator=(other);
        this->ReIndexAfterCopy(other);
        return *this;
    }
    /// From any sequence of pointers: duplicates when it owns its objects, otherwise
    /// its pointers, which this list then owns.
    OvPXList& operator=(const OvDynArrayBase<T*>& other) {
        Base::operator=(other);
        return *this;
    }
    /// Same length, and at every position both entries empty or both objects ==.
    bool operator==(const OvPXList& other) const { return Base::operator==(other); }
    bool operator!=(const OvPXList& other) const { return !(*this == other); }

    /// Standard iteration; on an OvPXList itself it steps along the nodes (see OvList::begin).
    typename OvDynArrayBase<T*>::iterator begin() { return this->template WalkFrom<OvPXList>(); }
    typename OvDynArrayBase<T*>::const_iterator begin() const {
        return this->template WalkFrom<OvPXList>();
    }
    typename OvDynArrayBase<T*>::const_iterator cbegin() const { return begin(); }
};

#endif // ORVANBASE_CONTAINERS_OVPXLIST_H
