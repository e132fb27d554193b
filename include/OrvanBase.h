// OrvanBase.h - includes every public header of OrvanBase.

#ifndef ORVANBASE_ORVANBASE_H
#define ORVANBASE_ORVANBASE_H

#include "OvContainers.h"
#include "OvText.h"
#include "OvStream.h"
#include "OvRtClass.h"
#include "OvBits.h"
#include "OvGraph.h"
#include "OvEvent.h"
#include "OvGA.h"

#endif // ORVANBASE_ORVANBASE_H
