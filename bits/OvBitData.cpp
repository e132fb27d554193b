// SPDX-License-Identifier: MIT
// OvBitData.cpp - the flag word's out-of-line members (its key function).
#include "bits/OvBitData.h"

OvBitData::~OvBitData() = default;
