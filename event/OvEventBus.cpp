// SPDX-License-Identifier: MIT
// OvEventBus.cpp - registering reactors, sending and posting events, delivering the queue.
#include "event/OvEventBus.h"

#include "event/internal/OvEventBusState.h"

#include <memory>

OvEventDelivery::OvEventDelivery()
    : m_pLast(OvEventBus::s_Reactors.GetLast()), m_pOuter(OvEventBus::s_pDelivery) {
    OvEventBus::s_pDelivery = this;
}

OvEventDelivery::~OvEventDelivery() { OvEventBus::s_pDelivery = m_pOuter; }

OvEventDelivery::Entry OvEventDelivery::Next() {
    if (m_pCur == m_pLast)
        return nullptr;
    const OvDList<OvEventReactor*>& reactors = OvEventBus::s_Reactors;
    m_pCur = m_pCur ? reactors.GetNext(m_pCur) : reactors.GetFirst();
    return m_pCur;
}

void OvEventDelivery::ForgetEntry(Entry entry) {
    // Step back onto the entry before: the next step then reaches the one
    // after, and a delivery whose last entry goes ends one entry earlier.
    const Entry before = OvEventBus::s_Reactors.GetPre(entry);
    for (OvEventDelivery* d = OvEventBus::s_pDelivery; d; d = d->m_pOuter) {
        if (d->m_pCur == entry)
            d->m_pCur = before;
        if (d->m_pLast == entry)
            d->m_pLast = before;
    }
}

namespace {

void Deliver(const OvEvent& event) {
    // Nothing a handler is given can change the event, so its fields are read once.
    const char16_t* name = event.GetName();
    void* const data = event.GetData();
    const std::uint32_t type = event.GetType();
    OvEventDelivery delivery;
    for (OvEventDelivery::Entry entry = delivery.Next(); entry; entry = delivery.Next(entry)) {
        OvEventReactor* reactor = *entry;
        if (reactor && reactor->Receives(type))
            reactor->OnEvent(name, data);
    }
}

} // namespace

void OvRegisterReactor(OvEventReactor* reactor) { OvEventBus::s_Reactors.Append(reactor); }

void OvUnRegisterReactor(OvEventReactor* reactor) {
    OvDList<OvEventReactor*>& reactors = OvEventBus::s_Reactors;
    for (reactors.MoveToFirst(); !reactors.IsOut(); reactors.MoveToNext()) {
        if (reactors.GetCurData() != reactor)
            continue;
        OvEventDelivery::ForgetEntry(&reactors.GetCurData());
        reactors.DelCur(); // the cursor steps back, so adjacent duplicates go too
    }
}

void OvSendEvent(const char16_t* name, void* data, std::uint32_t type) {
    const OvEvent event(name, data, type);
    Deliver(event);
}

void OvPostEvent(const char16_t* name, void* data, std::uint32_t type) {
    std::unique_ptr<OvEvent> event(new OvEvent(name, data, type));
    if (OvEventBus::s_PostedEvents.Push(event.get()))
        event.release();
}

void OvProcessPostEvents() {
    for (OvEvent* popped = nullptr; OvEventBus::s_PostedEvents.Pop(popped);) {
        const std::unique_ptr<OvEvent> event(popped); // freed also when a handler throws
        Deliver(*event);
    }
}
