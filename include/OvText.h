// OvText.h - the text subsystem of OrvanBase: the plain array and, on it,
// the 8-bit and 16-bit strings, and the label comparison.

#ifndef ORVANBASE_OVTEXT_H
#define ORVANBASE_OVTEXT_H

#include "text/OvArray.h"
#include "text/OvCompareLabel.h"

#endif // ORVANBASE_OVTEXT_H
