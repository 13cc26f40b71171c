// How the library's classes are seen from outside it: COMPUTATIONS_API for computations,
// COMPUTATIONS_BULK_API for computations_bulk.
//
// Elsewhere than Windows, the shared libraries hide every name but their classes'. On Windows
// the DLLs export their operations by name, and a program that uses computations.dll or
// computations_bulk.dll imports them: COMPUTATIONS_DLL or COMPUTATIONS_BULK_DLL, which the CMake
// package and the pkg-config modules of a shared build define. Defined for a static library,
// they leave its operations unresolved (__imp_...) at link time.

#ifndef COMPUTATION_EXPORT_H
#define COMPUTATION_EXPORT_H

// NOLINTBEGIN(cppcoreguidelines-macro-usage): attributes, which only a macro can choose
#if !defined(_WIN32)
#define COMPUTATIONS_API [[gnu::visibility("default")]]
#define COMPUTATIONS_BULK_API [[gnu::visibility("default")]]
#else
#if defined(COMPUTATIONS_DLL)
#define COMPUTATIONS_API __declspec(dllimport)
#else
#define COMPUTATIONS_API
#endif
#if defined(COMPUTATIONS_BULK_DLL)
#define COMPUTATIONS_BULK_API __declspec(dllimport)
#else
#define COMPUTATIONS_BULK_API
#endif
#endif
// NOLINTEND(cppcoreguidelines-macro-usage)

#endif  // COMPUTATION_EXPORT_H
