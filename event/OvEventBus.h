// SPDX-License-Identifier: MIT
/// \file
/// The process-wide event bus.
///
/// Parts of a program talk to each other by event name without knowing each
/// other. Reactors (OvEventReactor.h) register; an event is either sent, which
/// delivers it before the call returns, or posted, which queues a copy until
/// the program calls OvProcessPostEvents:
///
/// \code
///   OvRegisterReactor(&view);
///   OvSendEvent(u"selection-changed", &selection, kUiEvents); // view sees it now
///   OvPostEvent(u"document-saved", nullptr, kFileEvents);     // queued
///   OvProcessPostEvents();                                    // view sees it here
///   OvUnRegisterReactor(&view);
/// \endcode
///
/// A delivery calls every receiving reactor once per registration, in
/// registration order. Posted events are delivered first in, first out; an
/// event posted while OvProcessPostEvents runs is delivered by the same call.
///
/// Each delivery keeps a position of its own, so a handler may register,
/// unregister (itself or others), send, post and process events without
/// making the delivery in progress skip, repeat or reach a removed reactor.
///
/// There is one bus per process and no locking: drive it from one thread at a
/// time. Events still queued when the library is unloaded are freed without
/// being delivered.

#ifndef ORVANBASE_EVENT_OVEVENTBUS_H
#define ORVANBASE_EVENT_OVEVENTBUS_H

#include "base/OvExport.h"

#include <cstdint>

class OvEventReactor;

/// Appends the reactor to the registry, also when it is already there; constant time.
/// A null reactor is kept and skipped by every delivery.
/// Called from OnEvent: the new registration takes no part in the deliveries in progress.
OV_API void OvRegisterReactor(OvEventReactor* reactor);

/// Removes every registration of the reactor; a pointer never registered changes nothing.
/// Called from OnEvent: deliveries in progress reach the reactor no more and go on with the rest.
OV_API void OvUnRegisterReactor(OvEventReactor* reactor);

/// Delivers an event to the registered reactors now; a null name is an empty name.
/// Called from OnEvent: this event reaches every receiver before the outer delivery goes on.
OV_API void OvSendEvent(const char16_t* name, void* data, std::uint32_t type);

/// Queues a copy of the event for OvProcessPostEvents; a null name is an empty name.
///
/// On allocation failure: nothing is queued and nothing leaks.
OV_API void OvPostEvent(const char16_t* name, void* data, std::uint32_t type);

/// Delivers and frees queued events, first in first out, until the queue is empty.
/// Called from OnEvent: the queue is emptied before the outer delivery goes on.
OV_API void OvProcessPostEvents();

#endif // ORVANBASE_EVENT_OVEVENTBUS_H
