// OvText.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVTEXT_H
#define ORVANBASE_OVTEXT_H

#include "text/OvCompareLabel.h"

#endif // ORVANBASE_OVTEXT_H
