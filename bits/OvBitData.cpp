#include "bits/OvBitData.h"

OvBitData::~OvBitData() = default;
