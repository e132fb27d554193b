// SPDX-License-Identifier: MIT
// The library's objects of static storage, all defined in this one file:
// within a translation unit, objects are constructed in the order of their
// definitions and destroyed in the reverse order, whatever the link order.
//
//   1. the posted-event queue        constructed first, destroyed last
//   2. the reactor registry
//   3. the OvRxRunTimeClass descriptor
//   4. the OvRxDynCreateClass descriptor constructed last, destroyed first
//
// Destroying the queue deletes the events still in it without delivering
// them; destroying the registry frees its links and leaves the reactors alone.

#include "event/internal/OvEventBusState.h"
#include "rtclass/OvRxDynCreateClass.h"
#include "rtclass/OvRxRunTimeClass.h"

OvPDListQuene<OvEvent> OvEventBus::s_PostedEvents(-1);
OvDList<OvEventReactor*> OvEventBus::s_Reactors;

OvRxClassInfo OvRxRunTimeClass::s_classInfo("OvRxRunTimeClass", 0, nullptr);
OvRxClassInfo OvRxDynCreateClass::s_classInfo("OvRxDynCreateClass", 1,
                                              &OvRxDynCreateClass::NewObject,
                                              &OvRxRunTimeClass::s_classInfo);

// Not one of the four: a plain pointer, set before any code runs.
OvEventDelivery* OvEventBus::s_pDelivery = nullptr;
