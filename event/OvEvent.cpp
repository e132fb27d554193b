#include "event/OvEvent.h"

#include "event/OvEventReactor.h"

namespace {

std::int32_t TextLength(const char16_t* text) {
    std::int32_t n = 0;
    if (text)
        while (text[n] != 0)
            ++n;
    return n;
}

} // namespace

// Sized up front, so that the name costs exactly one allocation.
OvEvent::OvEvent(const char16_t* name, void* data, std::uint32_t type)
    : m_strName(TextLength(name)), m_pData(data), m_uType(type) {
    m_strName << name;
}

OvEvent::OvEvent(const OvEvent& other)
    : m_strName(other.m_strName), m_pData(other.m_pData), m_uType(other.m_uType) {}

OvEvent& OvEvent::operator=(const OvEvent& other) {
    if (this != &other) {
        m_strName = other.m_strName;
        m_pData = other.m_pData;
        m_uType = other.m_uType;
    }
    return *this;
}

OvEvent::~OvEvent() = default;

bool OvEvent::operator==(const OvEvent& other) const {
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

OvEventReactor::OvEventReactor(const OvEventReactor& other) : m_uFilter(other.m_uFilter) {}

OvEventReactor& OvEventReactor::operator=(const OvEventReactor& other) {
    m_uFilter = other.m_uFilter;
    return *this;
}

bool OvEventReactor::Receives(std::uint32_t type) const {
    return m_uFilter == 0 || type == 0 || (m_uFilter & type) != 0;
}
