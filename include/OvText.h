// OvText.h - the text subsystem of OrvanBase: the plain array, the thread's
// code page, and the label comparison.

#ifndef ORVANBASE_OVTEXT_H
#define ORVANBASE_OVTEXT_H

#include "text/OvArray.h"
#include "text/OvCompareLabel.h"
#include "text/OvThreadCodePage.h"

#endif // ORVANBASE_OVTEXT_H
