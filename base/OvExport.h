// SPDX-License-Identifier: MIT
/// \file
/// What the OrvanBase shared library exports.
///
/// OV_API marks the classes, functions and data that the library exports. On
/// Windows it is dllexport while the DLL is built (OV_BUILDING_DLL, set by the
/// library's own build) and dllimport in every caller; elsewhere the library is
/// compiled with hidden visibility and OV_API gives default visibility. A
/// static build (OV_STATIC) gives every macro here no attribute.
/// OV_LOCAL keeps a private member of an exported class out of the ELF export
/// table: only for members that no inline code of the headers calls (a DLL
/// exports every member of an exported class, so it is empty there).
///
/// Explicit instantiations that the library exports take one pair of macros:
///
/// \code
///   // in the header, before anything completes the instance
///   OV_EXTERN_TEMPLATE(OvArray<char>);
///   // in one .cpp of the library
///   template class OV_EXPORT_TEMPLATE OvArray<char>;
/// \endcode
///
/// The header's declaration tells callers to use the library's instance, and
/// carries its export: the visibility on ELF (g++ fixes an instance's
/// visibility where it is first completed, so the declaration comes first),
/// dllimport for callers on Windows. The definition carries dllexport where
/// the compiler takes it there (not g++, which takes it on the declaration).
///
/// g++ for Windows never exports an instance's inline members, and does not
/// compile them for a caller that imports the instance; so its callers compile
/// those instances themselves, as for any other element type, and import the
/// classes built on them.

#ifndef ORVANBASE_BASE_OVEXPORT_H
#define ORVANBASE_BASE_OVEXPORT_H

#if defined(OV_STATIC)
#define OV_API
#define OV_EXTERN_TEMPLATE(...) extern template class __VA_ARGS__
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL
#elif defined(_WIN32) && defined(OV_BUILDING_DLL)
#define OV_LOCAL
#define OV_API __declspec(dllexport)
#if defined(__GNUC__) && !defined(__clang__)
#define OV_EXTERN_TEMPLATE(...) extern template class __declspec(dllexport) __VA_ARGS__
#define OV_EXPORT_TEMPLATE
#else
#define OV_EXTERN_TEMPLATE(...) extern template class __VA_ARGS__
#define OV_EXPORT_TEMPLATE __declspec(dllexport)
#endif
#elif defined(_WIN32)
#define OV_LOCAL
#define OV_API __declspec(dllimport)
#if defined(__GNUC__) && !defined(__clang__)
#define OV_EXTERN_TEMPLATE(...) static_assert(true, "compiled by the caller")
#else
#define OV_EXTERN_TEMPLATE(...) extern template class __declspec(dllimport) __VA_ARGS__
#endif
#define OV_EXPORT_TEMPLATE
#elif defined(__GNUC__) || defined(__clang__)
#define OV_API __attribute__((visibility("default")))
#define OV_EXTERN_TEMPLATE(...)                                                                    \
    extern template class __attribute__((visibility("default"))) __VA_ARGS__
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL __attribute__((visibility("hidden")))
#else
#define OV_API
#define OV_EXTERN_TEMPLATE(...) extern template class __VA_ARGS__
#define OV_EXPORT_TEMPLATE
#define OV_LOCAL
#endif

// OV_EXPORTED_THREAD_LOCAL makes exported data one per thread, except with a
// Windows DLL, which can export no thread-local data: there it is one per
// process.
#if defined(_WIN32) && !defined(OV_STATIC)
#define OV_EXPORTED_THREAD_LOCAL
#else
#define OV_EXPORTED_THREAD_LOCAL thread_local
#endif

#endif // ORVANBASE_BASE_OVEXPORT_H
