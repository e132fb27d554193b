// SPDX-License-Identifier: MIT
/// \class OvRxClassInfo
/// The static descriptor of a class that takes part in the
/// library's run-time class information.
///
/// A descriptor records a class's name, a numeric identifier chosen by the
/// class's author, up to five descriptors of direct base classes and,
/// optionally, a factory. There is no global registry: a descriptor knows only
/// its own ancestors, and a query by name searches only that ancestry.
///
/// \code
///   d.IsTypeOf(&other)       // d is exactly other
///   d.IsClassOf(&other)      // other is d or one of d's ancestors
///   d.IsClassOf("Shape")     // d or an ancestor is named "Shape"
///   d.NewObject()            // a new object of the class, or null
/// \endcode
///
/// Descriptors do not change after construction and must outlive every object
/// and descriptor that refers to them. See OvRxRunTimeClass.h for how a class
/// declares its own descriptor.

#ifndef ORVANBASE_RTCLASS_OVRXCLASSINFO_H
#define ORVANBASE_RTCLASS_OVRXCLASSINFO_H

#include "base/OvExport.h"

#include <cstdint>

class OvRxDynCreateClass;

class OV_API OvRxClassInfo {
public:
    /// A factory: creates a new object of the class.
    using CreateFunc = OvRxDynCreateClass* (*)();

    /// Stores the name (not copied; it must outlive the descriptor), the identifier, the
    /// factory (may be null) and the bases 0 to 4; the first null base ends the list.
    /// The base arguments default to null.
    OvRxClassInfo(const char* name, std::int32_t id, CreateFunc factory,
                  OvRxClassInfo* base0 = nullptr, OvRxClassInfo* base1 = nullptr,
                  OvRxClassInfo* base2 = nullptr, OvRxClassInfo* base3 = nullptr,
                  OvRxClassInfo* base4 = nullptr);
    virtual ~OvRxClassInfo();

    /// The class's name.
    const char* GetClassName() const { return m_pClassName; }
    /// The class's identifier.
    std::int32_t GetClassID() const { return m_nClassID; }
    /// Base i; null past the last base and for an index outside 0 to 4.
    const OvRxClassInfo* GetBaseClassInfo(int i) const;

    /// True when ci is this very descriptor.
    bool IsTypeOf(const OvRxClassInfo* ci) const { return ci == this; }
    /// True when name equals this descriptor's name, byte for byte.
    bool IsTypeOf(const char* name) const;
    /// True when ci is this descriptor or one of its ancestors (depth first, in base order).
    bool IsClassOf(const OvRxClassInfo* ci) const;
    /// True when this descriptor or one of its ancestors is named name.
    bool IsClassOf(const char* name) const;

    /// The factory's result, or null when the class has no factory.
    OvRxDynCreateClass* NewObject() const;

private:
    static constexpr int kMaxBases = 5;

    std::int32_t m_nClassID;
    const char* m_pClassName;
    const OvRxClassInfo* m_pBaseClassInfo[kMaxBases];
    CreateFunc m_pfnCreateObject;
};

#endif // ORVANBASE_RTCLASS_OVRXCLASSINFO_H
