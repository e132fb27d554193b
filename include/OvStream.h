// OvStream.h - public header of OrvanBase (filled in as the subsystem lands).

#ifndef ORVANBASE_OVSTREAM_H
#define ORVANBASE_OVSTREAM_H

#endif // ORVANBASE_OVSTREAM_H
