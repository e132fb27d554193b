// OvExport.h - symbol visibility for the OrvanBase shared library.
//
// The library is compiled with hidden visibility; OV_API marks the classes,
// explicit instantiations, functions and data that it exports.

#ifndef ORVANBASE_BASE_OVEXPORT_H
#define ORVANBASE_BASE_OVEXPORT_H

#if defined(OV_STATIC)
#define OV_API
#elif defined(__GNUC__) || defined(__clang__)
#define OV_API __attribute__((visibility("default")))
#else
#define OV_API
#endif

#endif // ORVANBASE_BASE_OVEXPORT_H
