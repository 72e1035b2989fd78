#ifndef PYXIDCARDMODEL_INTERNAL_STRINGCOPY_H_
#define PYXIDCARDMODEL_INTERNAL_STRINGCOPY_H_

#include <PyxIdCardModel/platform/QelComTypes.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <new>

// Copies a string out to a caller: E_FAIL, the caller's string untouched,
// when no memory can be had for the copy.
inline HRESULT CopyString(const QelUnicodeString& from, QelUnicodeString& to) {
  try {
    to = from;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
}

#endif  // PYXIDCARDMODEL_INTERNAL_STRINGCOPY_H_
