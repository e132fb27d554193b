// SPDX-License-Identifier: MIT
/// \file
/// Includes every public header of OrvanBase.

#ifndef ORVANBASE_ORVANBASE_H
#define ORVANBASE_ORVANBASE_H

#include "OvBits.h"
#include "OvContainers.h"
#include "OvEvent.h"
#include "OvGA.h"
#include "OvGraph.h"
#include "OvRtClass.h"
#include "OvStream.h"
#include "OvText.h"
#include "OvVersion.h"

#endif // ORVANBASE_ORVANBASE_H
