// SPDX-License-Identifier: MIT
/// \class OvQuene
/// The abstract first-in first-out queue.
///
/// Every find-all operation of the library reports through this interface: it
/// pushes the index of each match behind what the queue already holds and
/// returns the queue's length afterwards.
///
/// \code
///   OvListQuene<std::int32_t> hits;
///   std::int32_t n = text.FindAll(hits, ...);
///   for (std::int32_t pos; hits.Pop(pos);)
///       use(pos);
/// \endcode
///
/// Rules every implementation keeps: Push refuses (returns false, adds
/// nothing) once a non-negative m_nMaxLength is reached; PeekHead, PeekTail
/// and Pop return false on an empty queue and leave their argument untouched.

#ifndef ORVANBASE_CONTAINERS_OVQUENE_H
#define ORVANBASE_CONTAINERS_OVQUENE_H

#include <cstdint>

template <class T>
class OvQuene {
public:
    /// A negative maxLength means no limit; 0 makes a queue that accepts nothing.
    explicit OvQuene(std::int32_t maxLength = -1) : m_nMaxLength(maxLength) {}

    // Virtual slots 0 to 6, in this order.

    /// Empties the queue.
    ///
    /// Virtual slot 0.
    virtual void Reset() = 0;
    /// Number of queued elements.
    ///
    /// Virtual slot 1.
    virtual std::int32_t GetLength() const = 0;
    /// Element i counted from the head (0 is popped next).
    ///
    /// Virtual slot 2.
    virtual T& operator[](std::int32_t i) = 0;
    /// Copies the head element into out; false when empty.
    ///
    /// Virtual slot 3.
    virtual bool PeekHead(T& out) = 0;
    /// Copies the most recently pushed element into out; false when empty.
    ///
    /// Virtual slot 4.
    virtual bool PeekTail(T& out) = 0;
    /// Adds x at the tail; false when the queue is full.
    ///
    /// Virtual slot 5.
    virtual bool Push(const T& x) = 0;
    /// Removes the head element into out; false when empty.
    ///
    /// Virtual slot 6.
    virtual bool Pop(T& out) = 0;

    /// True when Push would refuse another element.
    bool IsFull() const { return m_nMaxLength >= 0 && GetLength() >= m_nMaxLength; }

protected:
    OvQuene(const OvQuene&) = default;
    OvQuene& operator=(const OvQuene&) = default;
    /// Not virtual: a queue is destroyed through its concrete type.
    ~OvQuene() = default;

    std::int32_t m_nMaxLength; ///< most elements Push accepts; negative for no limit
};

#endif // ORVANBASE_CONTAINERS_OVQUENE_H
