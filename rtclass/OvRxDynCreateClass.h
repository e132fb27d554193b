// SPDX-License-Identifier: MIT
/// \class OvRxDynCreateClass
/// The root of every class that can be created from
/// its descriptor.
///
/// Such a class derives from OvRxDynCreateClass, gives its descriptor a
/// factory (typically its own static NewObject, which creates the object with
/// new and returns its InitObject()), and may override InitObject to finish
/// the set-up of an object created that way. OV_DECLARE_DYNCREATE_CLASS does
/// the declarations:
///
/// \code
///   class Circle : public OvRxDynCreateClass {
///       OV_DECLARE_DYNCREATE_CLASS(Circle)
///       ...
///   };
///
///   OvRxClassInfo Circle::s_classInfo("Circle", 101, &Circle::NewObject,
///                                     &OvRxDynCreateClass::GetStaticCI());
///
///   OvRxDynCreateClass* p = Circle::GetStaticCI().NewObject();   // caller owns p
/// \endcode

#ifndef ORVANBASE_RTCLASS_OVRXDYNCREATECLASS_H
#define ORVANBASE_RTCLASS_OVRXDYNCREATECLASS_H

#include "base/OvExport.h"
#include "rtclass/OvRxClassInfo.h"
#include "rtclass/OvRxRunTimeClass.h"

/// OV_DECLARE_RUNTIME_CLASS plus the static factory NewObject, which creates
/// a ClassName with new and returns its InitObject(). Members after it are public.
#define OV_DECLARE_DYNCREATE_CLASS(ClassName)                                                      \
    OV_DECLARE_RUNTIME_CLASS()                                                                     \
    static OvRxDynCreateClass* NewObject() { return (new ClassName)->InitObject(); }

class OV_API OvRxDynCreateClass : public OvRxRunTimeClass {
public:
    OvRxDynCreateClass() = default;
    OvRxDynCreateClass(const OvRxDynCreateClass&) = default;
    OvRxDynCreateClass& operator=(const OvRxDynCreateClass&) = default;

    /// The descriptor of this class: name "OvRxDynCreateClass", identifier 1, factory
    /// NewObject, base the descriptor of OvRxRunTimeClass.
    static OvRxClassInfo s_classInfo;
    /// s_classInfo of this class (it hides the base's).
    static OvRxClassInfo& GetStaticCI();
    /// Creates an OvRxDynCreateClass with new and returns its InitObject().
    static OvRxDynCreateClass* NewObject();

    // Slot 0.
    const OvRxClassInfo* GetCI() const override;
    // Slot 1.
    ~OvRxDynCreateClass() override;
    /// Called on every object right after its factory created it; returns the
    /// object to hand out. Here: this.
    ///
    /// Virtual slot 2.
    virtual OvRxDynCreateClass* InitObject();
};

#endif // ORVANBASE_RTCLASS_OVRXDYNCREATECLASS_H
