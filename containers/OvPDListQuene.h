// OvPDListQuene.h - a first-in first-out queue of objects that it owns.
//
// Push hands an object created with new to the queue; Pop hands it back to
// the caller, who then deletes it. Objects still queued are deleted by Reset
// and by the destructor. Push and Pop take constant time:
//
//   OvPDListQuene<Event> q;
//   q.Push(new Event("a"));
//   for (Event* e; q.Pop(e);) {
//       handle(*e);
//       delete e;
//   }
//
// A Push that the length limit refuses leaves the object with the caller.
// PeekHead and PeekTail hand out a pointer that the queue keeps. Copying a
// queue duplicates its objects, so no object has two owners.

#ifndef ORVANBASE_CONTAINERS_OVPDLISTQUENE_H
#define ORVANBASE_CONTAINERS_OVPDLISTQUENE_H

#include "containers/OvPDList.h"
#include "containers/OvQuene.h"

#include <cstdint>

/// On allocation failure: a Push that fails adds nothing and leaves the object with the caller.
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
    /// Slot 7: deletes every object still queued.
    virtual ~OvPDListQuene() = default;

    /// Slot 0: deletes every queued object.
    void Reset() override { m_List.Reset(); }
    /// Slot 1.
    std::int32_t GetLength() const override { return m_List.GetLength(); }
    /// Slot 2: the stored pointer i from the head; an i at or beyond the length first
    /// grows the queue with empty (null) entries. A negative i returns a scratch null
    /// pointer outside the queue.
    T*& operator[](std::int32_t i) override { return m_List[i]; }
    /// Slot 3: the head object's pointer; the queue keeps the object. False, out
    /// untouched, when empty.
    bool PeekHead(T*& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToFirst();
        out = m_List.GetCurData();
        return true;
    }
    /// Slot 4: the tail object's pointer; the queue keeps the object.
    bool PeekTail(T*& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToLast();
        out = m_List.GetCurData();
        return true;
    }
    /// Slot 5: the queue owns x's object once this returns true; on false (full) it
    /// stays the caller's.
    bool Push(T* const& x) override {
        if (this->IsFull())
            return false;
        m_List.Append(x);
        return true;
    }
    /// Slot 6: hands the head object to the caller; false, out untouched, when empty.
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
