// OvBits.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVBITS_H
#define ORVANBASE_OVBITS_H

#endif // ORVANBASE_OVBITS_H
