// SPDX-License-Identifier: MIT
/// \class OvEventReactor
/// The listener of the event bus.
///
/// Derive from OvEventReactor, override OnEvent, register the object with
/// OvRegisterReactor and unregister it before it is destroyed: the bus keeps
/// only a pointer and never deletes a reactor.
///
/// \code
///   class Logger : public OvEventReactor {
///   public:
///       Logger() : OvEventReactor(kErrors | kWarnings) {}
///       void OnEvent(const char16_t* name, void* data) override { ... }
///   };
///
///   Logger log;
///   OvRegisterReactor(&log);
///   OvSendEvent(u"disk-full", &info, kErrors);
///   OvUnRegisterReactor(&log);
/// \endcode
///
/// A reactor receives an event when its filter is 0, when the event's type is
/// 0, or when filter and type share a bit: a filter of 0x0C receives types
/// 0x04 and 0x0D but not 0x03.

#ifndef ORVANBASE_EVENT_OVEVENTREACTOR_H
#define ORVANBASE_EVENT_OVEVENTREACTOR_H

#include "base/OvExport.h"

#include <cstdint>

class OV_API OvEventReactor {
public:
    /// A filter of 0 receives every event.
    explicit OvEventReactor(std::uint32_t filter = 0);
    /// Copies the filter only.
    OvEventReactor(const OvEventReactor& other);
    /// Copies the filter only.
    OvEventReactor& operator=(const OvEventReactor& other);

    /// Called once per delivery; name is the event's own copy, valid during the call.
    ///
    /// Virtual slot 0.
    virtual void OnEvent(const char16_t* name, void* data) = 0; // no caller reads a result: void

    /// The filter bits.
    std::uint32_t GetFilter() const { return m_uFilter; }
    /// True when an event of the given type reaches this reactor.
    bool Receives(std::uint32_t type) const {
        return m_uFilter == 0 || type == 0 || (m_uFilter & type) != 0;
    }

protected:
    /// Not virtual, and protected so that no one deletes a reactor through this base.
    ~OvEventReactor() = default;

    std::uint32_t m_uFilter; ///< filter bits; 0 means every event
};

#endif // ORVANBASE_EVENT_OVEVENTREACTOR_H
