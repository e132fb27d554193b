// SPDX-License-Identifier: MIT
/// \file
/// Flag words and packed bit arrays of OrvanBase.
///
/// OvBitData is a 32-bit flag word that classes carrying marks derive from;
/// OvBitArray packs units of 1, 2 or 4 bits into a byte buffer it owns or
/// borrows; OvBit2dArray lays rows x columns units out in one such array.

#ifndef ORVANBASE_OVBITS_H
#define ORVANBASE_OVBITS_H

#include "bits/OvBit2dArray.h"
#include "bits/OvBitArray.h"
#include "bits/OvBitData.h"

#endif // ORVANBASE_OVBITS_H
