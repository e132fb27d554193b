// SPDX-License-Identifier: MIT
/// \class OvPDListQuene
/// A first-in first-out queue of objects that it owns.
///
/// Push hands an object created with new to the queue; Pop hands it back to
/// the caller, who then deletes it. Objects still queued are deleted by Reset
/// and by the destructor. Push and Pop take constant time:
///
/// \code
///   OvPDListQuene<Event> q;
///   q.Push(new Event("a"));
///   for (Event* e; q.Pop(e);) {
///       handle(*e);
///       delete e;
///   }
/// \endcode
///
/// A Push that the length limit refuses leaves the object with the caller.
/// PeekHead and PeekTail hand out a pointer that the queue keeps. Copying a
/// queue duplicates its objects, so no object has two owners.

#ifndef ORVANBASE_CONTAINERS_OVPDLISTQUENE_H
#define ORVANBASE_CONTAINERS_OVPDLISTQUENE_H

#include "containers/OvPDList.h"
#include "containers/OvQuene.h"

#include <cstdint>

/// \details On allocation failure: a Push that fails adds nothing and leaves the object with the
/// caller.
template <class T>
class OvPDListQuene : public OvQuene<T*> {
public:
    /// An empty queue without a length limit.
    OvPDListQuene() : OvQuene<T*>(-1) {}
    /// An empty queue; a negative maxLength means no limit, 0 a queue that accepts nothing.
    explicit OvPDListQuene(std::int32_t maxLength) : OvQuene<T*>(maxLength) {}
    /// Deep: the copy queues duplicates of the objects (see OvPDList).
    OvPDListQuene(const OvPDListQuene&) = default;
    OvPDListQuene& operator=(const OvPDListQuene&) = default;
    /// Deletes every object still queued.
    ///
    /// Virtual slot 7.
    virtual ~OvPDListQuene() = default;

    /// Deletes every queued object.
    ///
    /// Virtual slot 0.
    void Reset() override { m_List.Reset(); }
    // Slot 1.
    std::int32_t GetLength() const override { return m_List.GetLength(); }
    /// The stored pointer i from the head; an i at or beyond the length first
    /// grows the queue with empty (null) entries. A negative i returns a scratch null
    /// pointer outside the queue.
    ///
    /// Virtual slot 2.
    T*& operator[](std::int32_t i) override { return m_List[i]; }
    /// The head object's pointer; the queue keeps the object. False, out
    /// untouched, when empty.
    ///
    /// Virtual slot 3.
    bool PeekHead(T*& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToFirst();
        out = m_List.GetCurData();
        return true;
    }
    /// The tail object's pointer; the queue keeps the object.
    ///
    /// Virtual slot 4.
    bool PeekTail(T*& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToLast();
        out = m_List.GetCurData();
        return true;
    }
    /// The queue owns x's object once this returns true; on false (full) it
    /// stays the caller's.
    ///
    /// Virtual slot 5.
    bool Push(T* const& x) override {
        if (this->IsFull())
            return false;
        m_List.Append(x);
        return true;
    }
    /// Hands the head object to the caller; false, out untouched, when empty.
    ///
    /// Virtual slot 6.
    bool Pop(T*& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToFirst();
        out = m_List.GetCurData();
        m_List.SetCurData(nullptr); // the removal below must not delete it
        m_List.DelCur();
        return true;
    }

protected:
    OvPDList<T> m_List; ///< the queued objects, head first; owns every one
};

#endif // ORVANBASE_CONTAINERS_OVPDLISTQUENE_H
