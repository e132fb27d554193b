// OvRtClass.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVRTCLASS_H
#define ORVANBASE_OVRTCLASS_H

#endif // ORVANBASE_OVRTCLASS_H
