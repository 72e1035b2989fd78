#ifndef PYXIDCARDMODEL_PLATFORM_QELEXPORT_H_
#define PYXIDCARDMODEL_PLATFORM_QELEXPORT_H_

// QEL_API marks what the framework library exports. Its sources are built with
// QEL_BUILDING defined; clients of the shared library see dllimport on Windows.
#if defined(QEL_STATIC)
#define QEL_API
#elif defined(_WIN32)
#if defined(QEL_BUILDING)
#define QEL_API __declspec(dllexport)
#else
#define QEL_API __declspec(dllimport)
#endif
#else
#define QEL_API __attribute__((visibility("default")))
#endif

#endif  // PYXIDCARDMODEL_PLATFORM_QELEXPORT_H_
