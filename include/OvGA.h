// OvGA.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVGA_H
#define ORVANBASE_OVGA_H

#endif // ORVANBASE_OVGA_H
