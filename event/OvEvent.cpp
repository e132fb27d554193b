// SPDX-License-Identifier: MIT
// OvEvent.cpp - an event's name and data, and the reactor base.
#include "event/OvEvent.h"

#include "event/OvEventReactor.h"

// The string's construction from a character pointer: one allocation, one copy.
OvEvent::OvEvent(const char16_t* name, void* data, std::uint32_t type)
    : m_strName(name), m_pData(data), m_uType(type) {}

OvEvent::OvEvent(const OvEvent& other)
    : m_strName(other.m_strName), m_pData(other.m_pData), m_uType(other.m_uType) {}

OvEvent& OvEvent::operator=(const OvEvent& other) {
    if (this != &other) {
        // The name goes first: should copying it throw, the data pointer and type bits still hold
        // their old values.
        m_strName = other.m_strName;
        m_pData = other.m_pData;
        m_uType = other.m_uType;
    }
    return *this;
}

OvEvent::~OvEvent() = default;

bool OvEvent::operator==(const OvEvent& other) const {
    // Two events named u"saved" with types 1 and 4 are equal here, whatever their data.
    return m_strName == static_cast<const char16_t*>(other.m_strName);
}

bool OvEvent::operator!=(const OvEvent& other) const {
    return m_strName != static_cast<const char16_t*>(other.m_strName);
}

bool OvEvent::operator<(const OvEvent& other) const {
    return m_strName < static_cast<const char16_t*>(other.m_strName);
}

bool OvEvent::operator>(const OvEvent& other) const {
    return m_strName > static_cast<const char16_t*>(other.m_strName);
}

OvEventReactor::OvEventReactor(std::uint32_t filter) : m_uFilter(filter) {}

// Registration does not come along: the registry holds addresses, so the copy receives nothing
// until it is registered itself.
OvEventReactor::OvEventReactor(const OvEventReactor& other) : m_uFilter(other.m_uFilter) {}

OvEventReactor& OvEventReactor::operator=(const OvEventReactor& other) {
    // A registered reactor keeps its place in the registry; Receives reads the filter at each
    // delivery step, so the new bits count from the next one.
    m_uFilter = other.m_uFilter;
    return *this;
}
