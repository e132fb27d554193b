// SPDX-License-Identifier: MIT
/// \file
/// The bus's process-wide state (inside the library only).
///
/// The registry and the posted-event queue are defined with the library's
/// other static objects in OvLibraryStatics.cpp, which fixes their order of
/// construction. Nothing here is exported.

#ifndef ORVANBASE_EVENT_INTERNAL_OVEVENTBUSSTATE_H
#define ORVANBASE_EVENT_INTERNAL_OVEVENTBUSSTATE_H

#include "containers/OvDList.h"
#include "containers/OvPDListQuene.h"
#include "event/OvEvent.h"
#include "event/OvEventReactor.h"

/// The position of one delivery in the registry, kept on the delivering
/// call's stack. Deliveries in progress form a stack through m_pOuter, so
/// that unregistering can move the position of each off an entry before the
/// entry is freed.
///
/// Invariant: m_pCur is the last entry reached (null before the first), and
/// m_pLast is the last entry taking part; m_pCur never lies behind m_pLast.
/// The delivery ends when the two are equal, so entries appended during the
/// delivery, which lie behind m_pLast, take no part in it.
class OvEventDelivery {
public:
    using Entry = OvEventReactor* const*;

    /// Starts a delivery over the entries registered now and pushes it on the stack.
    OvEventDelivery();
    /// Pops the delivery off the stack, also when a handler throws.
    ~OvEventDelivery();
    OvEventDelivery(const OvEventDelivery&) = delete;
    OvEventDelivery& operator=(const OvEventDelivery&) = delete;

    /// Steps to the next entry taking part; null when the delivery is over.
    Entry Next();
    /// Next(), given the entry that the last step reached: while the delivery still stands
    /// on it, the step goes on from the entry in hand rather than from the stored
    /// position, so that walking does not wait on reading that position back.
    Entry Next(Entry reached);

    /// Called for every delivery in progress before entry is removed from the registry.
    static void ForgetEntry(Entry entry);

private:
    Entry m_pCur = nullptr;
    Entry m_pLast;
    OvEventDelivery* m_pOuter;
};

/// The bus's state. Its static members are defined in OvLibraryStatics.cpp.
struct OvEventBus {
    /// Owns every event posted and not yet delivered; no length limit.
    static OvPDListQuene<OvEvent> s_PostedEvents;
    /// Registered reactors in registration order; holds pointers only.
    static OvDList<OvEventReactor*> s_Reactors;
    /// The innermost delivery in progress, or null. Constant-initialized.
    static OvEventDelivery* s_pDelivery;
};

inline OvEventDelivery::Entry OvEventDelivery::Next(Entry reached) {
    if (m_pCur != reached)
        return Next(); // moved by ForgetEntry during the handler
    if (reached == m_pLast)
        return nullptr;
    // reached lies before m_pLast, so it has a successor.
    m_pCur = OvDList<OvEventReactor*>::NextElement(reached);
    return m_pCur;
}

#endif // ORVANBASE_EVENT_INTERNAL_OVEVENTBUSSTATE_H
