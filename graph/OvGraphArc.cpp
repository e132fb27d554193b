// SPDX-License-Identifier: MIT
// OvGraphArc.cpp - an arc's ends: connecting it to them and its order among their arcs.
#include "graph/OvGraphArc.h"

#include "graph/OvAddressOrder.h"
#include "graph/OvGraphNode.h"

#if !defined(_MSC_VER)
static_assert(sizeof(void*) != 8 || sizeof(OvGraphArc) == 32,
              "the filed mark must stay in OvBitData's tail padding");
#endif

OvGraphArc::OvGraphArc(OvGraphNode* start, OvGraphNode* end)
    : OvBitData(0), m_pStart(start), m_pEnd(end) {}

OvGraphArc::OvGraphArc(const OvGraphArc& other)
    : OvBitData(other), m_pStart(other.m_pStart), m_pEnd(other.m_pEnd) {}

OvGraphArc& OvGraphArc::operator=(const OvGraphArc& other) {
    OvBitData::operator=(other);
    m_pStart = other.m_pStart;
    m_pEnd = other.m_pEnd;
    return *this;
}

OvGraphArc::~OvGraphArc() { UnConnect(); }

int OvGraphArc::CmpArc(const OvGraphArc& other) const {
    return ov_detail::OvAddressOrder<OvGraphArc>(this, &other);
}

void OvGraphArc::Connect() {
    if (m_pStart)
        m_pStart->AppendArc(this);
    if (m_pEnd)
        m_pEnd->AppendArc(this); // a loop is refused here: it is listed once
}

void OvGraphArc::UnConnect() {
    if (m_pStart)
        m_pStart->RemoveArc(this);
    if (m_pEnd)
        m_pEnd->RemoveArc(this);
    m_pStart = nullptr;
    m_pEnd = nullptr;
}
