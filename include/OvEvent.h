// SPDX-License-Identifier: MIT
/// \file
/// The process-wide event bus of OrvanBase.
///
/// Reactors derive from OvEventReactor and register; events, a 16-bit name, a
/// data pointer and type bits, are sent at once (OvSendEvent) or posted for
/// later delivery (OvPostEvent, OvProcessPostEvents).
///
/// \code
///   struct Printer : OvEventReactor {
///       void OnEvent(const char16_t* name, void*) override { ... }
///   } printer;
///   OvRegisterReactor(&printer);
///   OvSendEvent(u"hello", nullptr, 0);
///   OvUnRegisterReactor(&printer);
/// \endcode

#ifndef ORVANBASE_OVEVENT_H
#define ORVANBASE_OVEVENT_H

#include "event/OvEvent.h"
#include "event/OvEventBus.h"
#include "event/OvEventReactor.h"

#endif // ORVANBASE_OVEVENT_H
