// OvExport.h - what the OrvanBase shared library exports.
//
// OV_API marks the classes, functions and data that the library exports. On
// Windows it is dllexport while the DLL is built (OV_BUILDING_DLL, set by the
// library's own build) and dllimport in every caller; elsewhere the library is
// compiled with hidden visibility and OV_API gives default visibility.
// OV_LOCAL keeps a private member of an exported class out of the ELF export
// table: only for members that no inline code of the headers calls (a DLL
// exports every member of an exported class, so it is empty there).
//
// Explicit instantiations of the class templates take one pair of macros:
//
//   // in the header, before anything completes the instance
//   extern template class OV_TEMPLATE_ABI OvArray<char>;
//   // in one .cpp of the library
//   template class OV_EXPORT_TEMPLATE OvArray<char>;
//
// The header's declaration carries the visibility on ELF (g++ fixes an
// instance's visibility where it is first completed, so it has to come first)
// and dllimport for callers on Windows; the definition carries dllexport when
// the DLL is built. Callers then use the library's instance instead of
// compiling their own.
//
// OV_LOCAL keeps a private member of an exported class out of the ELF export
// table; only for members that no inline code of the headers calls (a
// dllexport class exports every member, so it is empty on Windows). A static
// build (OV_STATIC) defines all four as empty.

#ifndef ORVANBASE_BASE_OVEXPORT_H
#define ORVANBASE_BASE_OVEXPORT_H

#if defined(OV_STATIC)
#define OV_API
#define OV_TEMPLATE_ABI
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL
#elif defined(_WIN32)
#if defined(OV_BUILDING_DLL)
#define OV_API __declspec(dllexport)
#define OV_TEMPLATE_ABI
#define OV_EXPORT_TEMPLATE __declspec(dllexport)
#else
#define OV_API __declspec(dllimport)
#define OV_TEMPLATE_ABI __declspec(dllimport)
#define OV_EXPORT_TEMPLATE
#endif
#define OV_LOCAL
#elif defined(__GNUC__) || defined(__clang__)
#define OV_API __attribute__((visibility("default")))
#define OV_TEMPLATE_ABI __attribute__((visibility("default")))
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL __attribute__((visibility("hidden")))
#else
#define OV_API
#define OV_TEMPLATE_ABI
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL
#endif

#endif // ORVANBASE_BASE_OVEXPORT_H
