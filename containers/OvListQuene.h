// SPDX-License-Identifier: MIT
/// \class OvListQuene
/// A first-in first-out queue of values kept in a list.
///
/// The head of the queue is the list's first element, its tail the last one.
/// Push appends and Pop removes element 0, both constant on a singly linked
/// list, so every operation but Reset takes constant time:
///
/// \code
///   OvListQuene<std::int32_t> q;   // no length limit
///   q.Push(4);
///   q.Push(7);
///   for (std::int32_t v; q.Pop(v);)
///       use(v);                    // 4, then 7
/// \endcode
///
/// Copying a queue copies its elements and its maximum length.

#ifndef ORVANBASE_CONTAINERS_OVLISTQUENE_H
#define ORVANBASE_CONTAINERS_OVLISTQUENE_H

#include "containers/OvList.h"
#include "containers/OvQuene.h"

#include <cstdint>

/// \details On allocation failure: a Push that fails adds nothing.
template <class T>
class OvListQuene : public OvQuene<T> {
public:
    /// An empty queue without a length limit.
    OvListQuene() : OvQuene<T>(-1) {}
    /// An empty queue; a negative maxLength means no limit, 0 a queue that accepts nothing.
    explicit OvListQuene(std::int32_t maxLength) : OvQuene<T>(maxLength) {}
    OvListQuene(const OvListQuene&) = default;
    OvListQuene& operator=(const OvListQuene&) = default;
    // Slot 7.
    virtual ~OvListQuene() = default;

    // Slot 0.
    void Reset() override { m_List.Reset(); }
    // Slot 1.
    std::int32_t GetLength() const override { return m_List.GetLength(); }
    /// Element i from the head; an i at or beyond the length first grows the queue
    /// to i + 1 elements of unspecified value. A negative i returns a scratch value outside
    /// the queue.
    ///
    /// Virtual slot 2.
    T& operator[](std::int32_t i) override { return m_List[i]; }
    /// Copies the head element into out; false, out untouched, when empty.
    ///
    /// Virtual slot 3.
    bool PeekHead(T& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToFirst();
        out = m_List.GetCurData();
        return true;
    }
    /// Copies the tail element into out; false, out untouched, when empty.
    ///
    /// Virtual slot 4.
    bool PeekTail(T& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToLast();
        out = m_List.GetCurData();
        return true;
    }
    /// Appends x; false, adding nothing, when the queue is full.
    ///
    /// Virtual slot 5.
    bool Push(const T& x) override {
        if (this->IsFull())
            return false;
        m_List.Append(x);
        return true;
    }
    /// Removes the head element into out; false, out untouched, when empty.
    ///
    /// Virtual slot 6.
    bool Pop(T& out) override {
        if (m_List.GetLength() == 0)
            return false;
        m_List.MoveToFirst();
        out = m_List.GetCurData();
        m_List.DelCur();
        return true;
    }

protected:
    OvList<T> m_List; ///< the queued elements, head first
};

#endif // ORVANBASE_CONTAINERS_OVLISTQUENE_H
