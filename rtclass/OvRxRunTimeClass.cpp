// SPDX-License-Identifier: MIT
// OvRxRunTimeClass.cpp - the two root classes and their descriptors.
#include "rtclass/OvRxRunTimeClass.h"

#include "rtclass/OvRxDynCreateClass.h"

// The s_classInfo of both root classes is defined in event/OvLibraryStatics.cpp,
// beside the library's other static objects, which fixes their order.

OvRxClassInfo& OvRxRunTimeClass::GetStaticCI() { return s_classInfo; }

const OvRxClassInfo* OvRxRunTimeClass::GetCI() const { return &s_classInfo; }

OvRxRunTimeClass::~OvRxRunTimeClass() = default;

OvRxClassInfo& OvRxDynCreateClass::GetStaticCI() { return s_classInfo; }

OvRxDynCreateClass* OvRxDynCreateClass::NewObject() {
    return (new OvRxDynCreateClass)->InitObject();
}

const OvRxClassInfo* OvRxDynCreateClass::GetCI() const { return &s_classInfo; }

OvRxDynCreateClass::~OvRxDynCreateClass() = default;

OvRxDynCreateClass* OvRxDynCreateClass::InitObject() { return this; }
