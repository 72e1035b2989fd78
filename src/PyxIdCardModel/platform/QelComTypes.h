#ifndef PYXIDCARDMODEL_PLATFORM_QELCOMTYPES_H_
#define PYXIDCARDMODEL_PLATFORM_QELCOMTYPES_H_

// HRESULT, S_OK, E_FAIL and GUID: from the system headers on Windows, and
// with the same sizes and values everywhere else.
#if defined(_WIN32)
#include <guiddef.h>
#include <windef.h>  // HRESULT, GUID
#include <winerror.h>
#else
#include <cstdint>

typedef std::int32_t HRESULT;

#define S_OK ((HRESULT)0)
#define E_FAIL ((HRESULT)0x80004005L)

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
#endif

#endif  // PYXIDCARDMODEL_PLATFORM_QELCOMTYPES_H_
