// SPDX-License-Identifier: MIT
// OvRxClassInfo.cpp - class descriptors: names, identifiers, base chains.
#include "rtclass/OvRxClassInfo.h"

namespace {

// Equal only when every byte up to and including the terminator matches.
bool SameName(const char* a, const char* b) {
    // A null name equals only another null, so a descriptor built without a name is found only by
    // a null query.
    if (!a || !b)
        return a == b;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    // Neither string is read past its terminator: "Shape" against "Shapes" stops where 0 meets 's'
    // and yields false.
    while (*x == *y) {
        if (*x == 0)
            return true;
        ++x;
        ++y;
    }
    return false;
}

} // namespace

OvRxClassInfo::OvRxClassInfo(const char* name, std::int32_t id, CreateFunc factory,
                             OvRxClassInfo* base0, OvRxClassInfo* base1, OvRxClassInfo* base2,
                             OvRxClassInfo* base3, OvRxClassInfo* base4)
    : m_nClassID(id), m_pClassName(name), m_pBaseClassInfo{base0, base1, base2, base3, base4},
      m_pfnCreateObject(factory) {}

OvRxClassInfo::~OvRxClassInfo() = default;

const OvRxClassInfo* OvRxClassInfo::GetBaseClassInfo(int i) const {
    return (i >= 0 && i < kMaxBases) ? m_pBaseClassInfo[i] : nullptr;
}

bool OvRxClassInfo::IsTypeOf(const char* name) const { return SameName(name, m_pClassName); }

bool OvRxClassInfo::IsClassOf(const OvRxClassInfo* ci) const {
    // Bases are asked before the descriptor itself, and an ancestor shared by two bases may be
    // visited twice. A null ci gives false, since empty slots are never compared and this is not
    // null.
    for (const OvRxClassInfo* base : m_pBaseClassInfo) {
        // A base stored after an empty slot is not searched here, although GetBaseClassInfo still
        // returns it by index.
        if (!base)
            break;
        if (base->IsClassOf(ci))
            return true;
    }
    return ci == this;
}

bool OvRxClassInfo::IsClassOf(const char* name) const {
    for (const OvRxClassInfo* base : m_pBaseClassInfo) {
        if (!base)
            break;
        if (base->IsClassOf(name))
            return true;
    }
    return IsTypeOf(name);
}

OvRxDynCreateClass* OvRxClassInfo::NewObject() const {
    // Null can also come from the factory itself, so it does not prove that the class has none.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}
