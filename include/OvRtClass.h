// SPDX-License-Identifier: MIT
/// \file
/// Run-time class information of OrvanBase.
///
/// Every participating class has one static OvRxClassInfo (name, identifier,
/// up to five base descriptors, an optional factory); objects reach it through
/// the virtual GetCI of the root classes OvRxRunTimeClass and
/// OvRxDynCreateClass, independently of the language's own type information.

#ifndef ORVANBASE_OVRTCLASS_H
#define ORVANBASE_OVRTCLASS_H

#include "rtclass/OvRxClassInfo.h"
#include "rtclass/OvRxDynCreateClass.h"
#include "rtclass/OvRxRunTimeClass.h"

#endif // ORVANBASE_OVRTCLASS_H
