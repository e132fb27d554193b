// OvExport.h - symbol visibility for the OrvanBase shared library.
//
// The library is compiled with hidden visibility; OV_API marks the classes,
// explicit instantiations, functions and data that it exports. OV_LOCAL keeps
// a private member of an exported class out of the export table: only for
// members that no inline code of the headers calls.

#ifndef ORVANBASE_OVEXPORT_H
#define ORVANBASE_OVEXPORT_H

#if defined(OV_STATIC)
#define OV_API
#define OV_LOCAL
#elif defined(__GNUC__) || defined(__clang__)
#define OV_API __attribute__((visibility("default")))
#define OV_LOCAL __attribute__((visibility("hidden")))
#else
#define OV_API
#define OV_LOCAL
#endif

#endif // ORVANBASE_OVEXPORT_H
