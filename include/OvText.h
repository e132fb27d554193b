// OvText.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVTEXT_H
#define ORVANBASE_OVTEXT_H

#endif // ORVANBASE_OVTEXT_H
