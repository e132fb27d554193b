// SPDX-License-Identifier: MIT
/// \file
/// Binary streams of OrvanBase.
///
/// OvStream writes and reads typed values in the library's stream byte format
/// (little-endian, binary64 doubles, no tags); OvDynArrayStream keeps the
/// bytes in one growable array, OvDynArrayStreamEx in a chain of fixed-size
/// blocks.

#ifndef ORVANBASE_OVSTREAM_H
#define ORVANBASE_OVSTREAM_H

#include "stream/OvDynArrayStream.h"
#include "stream/OvDynArrayStreamEx.h"
#include "stream/OvStream.h"

#endif // ORVANBASE_OVSTREAM_H
