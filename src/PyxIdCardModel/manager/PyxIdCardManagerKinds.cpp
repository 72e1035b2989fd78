/*
 * Converts between the kinds of TypeOfElement, their short codes and their names, refusing
 * whatever lies outside ElemPart to ElemEdge before an output is written.
 */
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <new>

namespace {

bool IsKindCode(short code) { return code >= ElemPart && code <= ElemEdge; }

}  // namespace

HRESULT PyxIdCardManager::ConvertShortToQelUnicodeString(
    short code, QelUnicodeString& name) {
  if (!IsKindCode(code)) return E_FAIL;
  try {
    name = TypeOfElementName(static_cast<TypeOfElement>(code));
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT PyxIdCardManager::ConvertShortToTypeOfElement(short code,
                                                      TypeOfElement& kind) {
  if (!IsKindCode(code)) return E_FAIL;
  kind = static_cast<TypeOfElement>(code);
  return S_OK;
}

HRESULT PyxIdCardManager::ConvertTypeOfElementToShort(short& code,
                                                      TypeOfElement kind) {
  // Tested before the narrowing: 65536 cut down to a 16-bit short would be 0 and pass for a part.
  if (kind < ElemPart || kind > ElemEdge) return E_FAIL;
  code = static_cast<short>(kind);
  return S_OK;
}
