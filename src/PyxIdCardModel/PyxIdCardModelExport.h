#ifndef PYXIDCARDMODEL_PYXIDCARDMODELEXPORT_H_
#define PYXIDCARDMODEL_PYXIDCARDMODELEXPORT_H_

// PYXIDCARDMODEL_API marks what the PyxIdCardModel library exports. Its
// sources are built with PYXIDCARDMODEL_BUILDING defined; clients of the
// shared library see dllimport on Windows.
#if defined(PYXIDCARDMODEL_STATIC)
#define PYXIDCARDMODEL_API
#elif defined(_WIN32)
#if defined(PYXIDCARDMODEL_BUILDING)
#define PYXIDCARDMODEL_API __declspec(dllexport)
#else
#define PYXIDCARDMODEL_API __declspec(dllimport)
#endif
#else
#define PYXIDCARDMODEL_API __attribute__((visibility("default")))
#endif

#endif  // PYXIDCARDMODEL_PYXIDCARDMODELEXPORT_H_
