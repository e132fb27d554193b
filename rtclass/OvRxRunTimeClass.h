// SPDX-License-Identifier: MIT
/// \class OvRxRunTimeClass
/// The root of every class that takes part in the
/// run-time class information.
///
/// An object reaches its class's descriptor through the virtual GetCI and can
/// then be asked for its exact class (IsTypeOf) or its class or any ancestor
/// (IsClassOf), by descriptor or by name. A class takes part by deriving from
/// OvRxRunTimeClass (directly or not), declaring its own public static
/// descriptor and overriding GetCI; OV_DECLARE_RUNTIME_CLASS does the
/// declarations, and one .cpp defines the descriptor, naming the descriptors
/// of its direct participating bases:
///
/// \code
///   class Shape : public OvRxRunTimeClass {
///       OV_DECLARE_RUNTIME_CLASS()
///       ...
///   };
///
///   OvRxClassInfo Shape::s_classInfo("Shape", 100, nullptr, &OvRxRunTimeClass::GetStaticCI());
/// \endcode
///
/// Classes that can also be created from their descriptor derive from
/// OvRxDynCreateClass (OvRxDynCreateClass.h).

#ifndef ORVANBASE_RTCLASS_OVRXRUNTIMECLASS_H
#define ORVANBASE_RTCLASS_OVRXRUNTIMECLASS_H

#include "base/OvExport.h"
#include "rtclass/OvRxClassInfo.h"

#include <cstdint>

/// Declares, inside a class derived from OvRxRunTimeClass, the public static
/// descriptor s_classInfo, the GetStaticCI that hides the base's and the GetCI
/// override. Members after it are public.
#define OV_DECLARE_RUNTIME_CLASS()                                                                 \
public:                                                                                            \
    static OvRxClassInfo s_classInfo;                                                              \
    static OvRxClassInfo& GetStaticCI() { return s_classInfo; }                                    \
    const OvRxClassInfo* GetCI() const override { return &s_classInfo; }

class OV_API OvRxRunTimeClass {
public:
    OvRxRunTimeClass() = default;
    OvRxRunTimeClass(const OvRxRunTimeClass&) = default;
    OvRxRunTimeClass& operator=(const OvRxRunTimeClass&) = default;

    /// The descriptor of this class: name "OvRxRunTimeClass", identifier 0, no base, no factory.
    static OvRxClassInfo s_classInfo;
    /// s_classInfo of this class.
    static OvRxClassInfo& GetStaticCI();

    /// The descriptor of the object's class.
    ///
    /// Virtual slot 0.
    virtual const OvRxClassInfo* GetCI() const;
    // Slot 1.
    virtual ~OvRxRunTimeClass();

    /// True when ci is the object's class or one of its ancestors.
    bool IsClassOf(const OvRxClassInfo* ci) const { return GetCI()->IsClassOf(ci); }
    /// True when the object's class or one of its ancestors is named name.
    bool IsClassOf(const char* name) const { return GetCI()->IsClassOf(name); }
    /// True when ci is exactly the object's class.
    bool IsTypeOf(const OvRxClassInfo* ci) const { return ci == GetCI(); }
    /// True when the object's class is named name.
    bool IsTypeOf(const char* name) const { return GetCI()->IsTypeOf(name); }
    /// True when other is of exactly the same class.
    bool IsSameClass(const OvRxRunTimeClass& other) const { return other.GetCI() == GetCI(); }
    /// The name of the object's class.
    const char* GetClassName() const { return GetCI()->GetClassName(); }
    /// The identifier of the object's class.
    std::int32_t GetClassID() const { return GetCI()->GetClassID(); }
};

#endif // ORVANBASE_RTCLASS_OVRXRUNTIMECLASS_H
