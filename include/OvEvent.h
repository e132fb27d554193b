// OvEvent.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVEVENT_H
#define ORVANBASE_OVEVENT_H

#endif // ORVANBASE_OVEVENT_H
