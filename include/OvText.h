// SPDX-License-Identifier: MIT
/// \file
/// The text subsystem of OrvanBase: the plain array, the 8-bit and
/// 16-bit strings on it, the thread's code page that converts between them,
/// the label comparison, the free helper CloneString and the word-size
/// probes (from base/).

#ifndef ORVANBASE_OVTEXT_H
#define ORVANBASE_OVTEXT_H

#include "base/OvWordSize.h"
#include "containers/OvArray.h"
#include "text/OvCompareLabel.h"
#include "text/OvStringA.h"
#include "text/OvStringW.h"
#include "text/OvTextHelpers.h"
#include "text/OvThreadCodePage.h"

#endif // ORVANBASE_OVTEXT_H
