// SPDX-License-Identifier: MIT
/// \class OvEvent
/// One event of the event bus: a name, a data pointer and type bits.
///
/// An event owns a copy of its name, so the sender's buffer may change as soon
/// as OvSendEvent or OvPostEvent returns. The data pointer is handed to every
/// receiving reactor as it is; the bus never reads, copies or frees what it
/// points to. The type bits select the receivers (see OvEventReactor.h).
///
/// Events compare by name only, code unit by code unit as unsigned 16-bit
/// values, with no case folding and no locale: u"Alpha" < u"Alphabet" <
/// u"Alphz", and u"Zeta" < u"alpha".

#ifndef ORVANBASE_EVENT_OVEVENT_H
#define ORVANBASE_EVENT_OVEVENT_H

#include "base/OvExport.h"
#include "text/OvStringW.h"

#include <cstdint>

class OV_API OvEvent {
public:
    /// Copies name (null is an empty name) and stores data and type.
    OvEvent(const char16_t* name, void* data, std::uint32_t type);
    /// Copies the other event's whole name, its data pointer and its type bits.
    OvEvent(const OvEvent& other);
    /// Replaces the name, data pointer and type bits by the other event's.
    OvEvent& operator=(const OvEvent& other); // assigning an event to itself leaves it unchanged
    ~OvEvent();

    /// Names compare as unsigned 16-bit code units up to the first zero; data and type take no
    /// part.
    bool operator==(const OvEvent& other) const;
    bool operator!=(const OvEvent& other) const;
    bool operator<(const OvEvent& other) const;
    bool operator>(const OvEvent& other) const;

    /// The event's own copy of its name.
    const OvStringW& GetName() const { return m_strName; }
    /// The sender's data pointer.
    void* GetData() const { return m_pData; }
    /// The type bits.
    std::uint32_t GetType() const { return m_uType; }

protected:
    OvStringW m_strName;   ///< owned copy of the name
    void* m_pData;         ///< the sender's; never read, copied deeply or freed here
    std::uint32_t m_uType; ///< matched against each reactor's filter
};

#endif // ORVANBASE_EVENT_OVEVENT_H
