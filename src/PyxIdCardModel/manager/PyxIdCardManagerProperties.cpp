/*
 * Reads and changes the properties of elements, either found by UID or taken as the current one. A
 * public method wraps one element call in a lambda and hands it to OnFiled or OnCurrent, which run
 * it only when there is an element, so a failed lookup leaves the caller's outputs alone. A filed
 * element that is still current is one object reached by both ways: a change made through one
 * shows at once through the other. Kinds and children lists need more than a plain call and go
 * through StoredCode, ReadKind and CopyChildren.
 */
#include <PyxIdCardModel/internal/ElementScalars.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <new>
#include <utility>

// Each property operation is one element operation applied through one of
// two rules: by UID (the filed element found by the lookup) or on the current
// element. Strings handed in reach the element by move, so the only copy is
// the one the caller made when passing by value.

namespace {

// By UID: E_FAIL when no filed element has the UID; otherwise the element
// operation's own result, which is S_OK for any valid argument.
template <typename Operation>
HRESULT OnFiled(PyxIdCardManager& manager, QelUnicodeString uid,
                Operation operation) {
  // The lookup goes through the manager's shared probe, which is done with before the operation
  // starts; the element pointer is borrowed and not released here.
  PyxIdCardElement* element = nullptr;
  if (manager.Find_element(std::move(uid), element) != S_OK) return E_FAIL;
  return operation(*element);
}

// On the current element: E_FAIL when there is none.
template <typename Operation>
HRESULT OnCurrent(PyxIdCardElement* current, Operation operation) {
  // The member functions pass _CurrentElement in, as a free function cannot read the private
  // field.
  if (current == nullptr) return E_FAIL;
  return operation(*current);
}

// A kind stored into an element: 0..5 as they are, any other value as
// InvalidTypeCode (the test is on the unsigned value, so negatives are out).
short StoredCode(TypeOfElement kind) {
  // For example 5 is stored as 5, while 6 becomes InvalidTypeCode, and so does -1, which reads as
  // 4294967295 when unsigned is 32 bits wide.
  return static_cast<unsigned int>(kind) <= ElemEdge ? static_cast<short>(kind)
                                                     : InvalidTypeCode;
}

// Reads the element's kind into the caller's; a code without a kind leaves
// it as it was, and the read still succeeds.
HRESULT ReadKind(PyxIdCardManager& manager, PyxIdCardElement& element,
                 TypeOfElement& kind) {
  // Starting from InvalidTypeCode means that a read which sets nothing cannot turn into a kind by
  // accident.
  short code = InvalidTypeCode;
  const HRESULT read = element.GetTypeOfElement(code);
  // The result of the conversion is dropped on purpose: a missing kind is no failure, and only the
  // element's own read decides what the caller gets.
  manager.ConvertShortToTypeOfElement(code, kind);
  return read;
}

// Replaces the caller's list with copies of the element's children.
HRESULT CopyChildren(PyxIdCardElement& element,
                     QelListValQelUnicodeString* children) {
  if (children == nullptr) return E_FAIL;
  // Receives a pointer to the list the element itself holds, not a copy, so it must be neither
  // changed nor deleted here.
  QelListValQelUnicodeString* own = nullptr;
  element.GetChildrenList(own);
  try {
    // The copy is finished before the swap, so running out of memory leaves the caller's list as
    // it was. After the swap the old content sits in the local list and goes away with it.
    QelListValQelUnicodeString copy(*own);
    children->Swap(copy);
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return S_OK;
}

}  // namespace

// --- By UID ---

HRESULT PyxIdCardManager::GetVolume(QelUnicodeString uid, double& volume) {
  // The lambda captures the output by reference, and the element writes straight into the caller's
  // variable.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetVolume(volume); });
}

HRESULT PyxIdCardManager::GetArea(QelUnicodeString uid, double& area) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetArea(area); });
}

HRESULT PyxIdCardManager::GetLength(QelUnicodeString uid, double& length) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetLength(length); });
}

HRESULT PyxIdCardManager::GetCentroid(QelUnicodeString uid, double* centroid) {
  // The pointer is not tested here: a null one is left to the element's operation, whose result is
  // passed on unchanged.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetCentroid(centroid); });
}

HRESULT PyxIdCardManager::GetPosition(QelUnicodeString uid, double** rows) {
  // Takes an array of row pointers, unlike PutPosition, which takes rows of three lying one after
  // another. A double[4][3] therefore fits PutPosition but needs a separate array of pointers to
  // its rows here.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetPosition(rows); });
}

HRESULT PyxIdCardManager::GetColor(QelUnicodeString uid, int& red, int& green,
                                   int& blue) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    return e.GetColor(red, green, blue);
  });
}

HRESULT PyxIdCardManager::GetVisible(QelUnicodeString uid,
                                     unsigned char& visible) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetVisible(visible); });
}

HRESULT PyxIdCardManager::GetName(QelUnicodeString uid,
                                  QelUnicodeString& name) {
  // Can also fail for a UID that is filed, when no memory can be had for the copy of the name.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.GetName(name); });
}

HRESULT PyxIdCardManager::GetEdgeTypeDesign(QelUnicodeString uid,
                                            QelUnicodeString& design) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    return e.GetEdgeTypeDesign(design);
  });
}

HRESULT PyxIdCardManager::GetTypeOfElement(QelUnicodeString uid,
                                           TypeOfElement& kind) {
  // ReadKind needs the manager for its code conversion, hence the extra argument.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return ReadKind(*this, e, kind); });
}

HRESULT PyxIdCardManager::GetValue(QelUnicodeString uid, QelUnicodeString key,
                                   QelUnicodeString& value) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // Moving out of the captured key is sound because OnFiled runs the operation at most once; a
    // rule that repeated it would pass an emptied key the second time.
    return e.GetValue(std::move(key), value);
  });
}

HRESULT PyxIdCardManager::GetChildrenList(
    QelUnicodeString uid, QelListValQelUnicodeString* children) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // A null list is noticed only after the lookup, but both failures give the same E_FAIL.
    return CopyChildren(e, children);
  });
}

HRESULT PyxIdCardManager::PutVolume(QelUnicodeString uid, double volume) {
  // The number is handed on as it is; this layer makes no check of sign or range.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutVolume(volume); });
}

HRESULT PyxIdCardManager::PutArea(QelUnicodeString uid, double area) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutArea(area); });
}

HRESULT PyxIdCardManager::PutLength(QelUnicodeString uid, double length) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutLength(length); });
}

HRESULT PyxIdCardManager::PutCentroid(QelUnicodeString uid,
                                      double* const centroid) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutCentroid(centroid); });
}

HRESULT PyxIdCardManager::PutPosition(QelUnicodeString uid,
                                      double (*const rows)[3]) {
  // Rows of three doubles in one block, such as the double[4][3] placement a caller fills in
  // place.
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutPosition(rows); });
}

HRESULT PyxIdCardManager::PutColor(QelUnicodeString uid, int red, int green,
                                   int blue) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    return e.PutColor(red, green, blue);
  });
}

HRESULT PyxIdCardManager::PutVisible(QelUnicodeString uid,
                                     unsigned char visible) {
  return OnFiled(*this, std::move(uid),
                 [&](PyxIdCardElement& e) { return e.PutVisible(visible); });
}

HRESULT PyxIdCardManager::PutName(QelUnicodeString uid, QelUnicodeString name) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // The name plays no part in the table's hash or comparison, so the element is still found
    // under the same UID afterwards.
    return e.PutName(std::move(name));
  });
}

HRESULT PyxIdCardManager::PutUID(QelUnicodeString uid,
                                 QelUnicodeString newUid) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // Once "A" is renamed to "B", a search for "A" compares it with "B" and finds no match. The
    // element still belongs to the manager, and pointers to it from Find_element stay valid.
    return e.PutUID(std::move(newUid));
  });
}

HRESULT PyxIdCardManager::PutEdgeTypeDesign(QelUnicodeString uid,
                                            QelUnicodeString design) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    return e.PutEdgeTypeDesign(std::move(design));
  });
}

HRESULT PyxIdCardManager::PutTypeOfElement(QelUnicodeString uid,
                                           TypeOfElement kind) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // A value such as 6 is not refused: it is stored as InvalidTypeCode, and a later
    // GetTypeOfElement then leaves the caller's kind alone.
    return e.PutTypeOfElement(StoredCode(kind));
  });
}

HRESULT PyxIdCardManager::PutValue(QelUnicodeString uid, QelUnicodeString key,
                                   QelUnicodeString value) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // Pairs are added, not replaced: after "Units"/"mm" and then "Units"/"inch", GetValue still
    // gives "mm", the first one.
    return e.PutKeyAndValue(std::move(key), std::move(value));
  });
}

HRESULT PyxIdCardManager::PutChildrenList(QelUnicodeString uid,
                                          QelUnicodeString child) {
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // The child is only a UID in text form and is not looked up, so a parent can name children
    // that are filed later, as a part does with its body.
    return e.PutChildrenList(std::move(child));
  });
}

HRESULT PyxIdCardManager::GetPropertiesOfElemInElementList(
    QelUnicodeString uid, double& volume, double& area, double& length,
    double* centroid, unsigned char& visible, int& red, int& green, int& blue,
    QelUnicodeString& name, QelUnicodeString& kindName) {
  // Tested up front because the values are copied into the caller's array below, where a null
  // pointer would be written through.
  if (centroid == nullptr) return E_FAIL;
  return OnFiled(*this, std::move(uid), [&](PyxIdCardElement& e) {
    // The name is the one output that can fail (no memory for its copy);
    // take it first so that a failure writes nothing.
    QelUnicodeString elementName;
    if (e.GetName(elementName) != S_OK) return E_FAIL;
    // Written in this order: where one variable is passed for two outputs,
    // the later write stands.
    const ElementScalars scalars(e);
    // All scalars were read into a local object first, so these plain copies cannot fail halfway.
    // With one variable passed for both volume and area, a plate of 48000 and 14560 leaves 14560
    // in it.
    volume = scalars.volume;
    area = scalars.area;
    length = scalars.length;
    for (int i = 0; i < 3; ++i) centroid[i] = scalars.centroid[i];
    visible = scalars.visible;
    red = scalars.red;
    green = scalars.green;
    blue = scalars.blue;
    // Hands over the copy made above; a second copy here could fail after the scalars had been
    // written.
    name.Swap(elementName);
    short code = InvalidTypeCode;
    e.GetTypeOfElement(code);
    // The result is ignored, as in ReadKind: for an element without a kind the caller's kindName
    // keeps its text and the call still gives S_OK.
    ConvertShortToQelUnicodeString(code, kindName);
    return S_OK;
  });
}

// --- On the current element ---

HRESULT PyxIdCardManager::GetCurrentVolume(double& volume) {
  // Works before the element is filed as well, since no lookup by UID takes place.
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetVolume(volume); });
}

HRESULT PyxIdCardManager::GetCurrentArea(double& area) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetArea(area); });
}

HRESULT PyxIdCardManager::GetCurrentLength(double& length) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetLength(length); });
}

HRESULT PyxIdCardManager::GetCurrentCentroid(double* centroid) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.GetCentroid(centroid);
  });
}

HRESULT PyxIdCardManager::GetCurrentPosition(double** rows) {
  // Needs the same array of row pointers as GetPosition.
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetPosition(rows); });
}

HRESULT PyxIdCardManager::GetCurrentColor(int& red, int& green, int& blue) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.GetColor(red, green, blue);
  });
}

HRESULT PyxIdCardManager::GetCurrentVisible(unsigned char& visible) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetVisible(visible); });
}

HRESULT PyxIdCardManager::GetCurrentName(QelUnicodeString& name) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetName(name); });
}

HRESULT PyxIdCardManager::GetCurrentUID(QelUnicodeString& uid) {
  // Has no counterpart by UID, where the caller would already hold the answer.
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.GetUID(uid); });
}

HRESULT PyxIdCardManager::GetCurrentEdgeTypeDesign(QelUnicodeString& design) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.GetEdgeTypeDesign(design);
  });
}

HRESULT PyxIdCardManager::GetCurrentTypeOfElement(TypeOfElement& kind) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // For an element whose kind was never set to a valid one, S_OK does not mean that kind was
    // written; a caller should give it a known value beforehand.
    return ReadKind(*this, e, kind);
  });
}

HRESULT PyxIdCardManager::GetCurrentValue(QelUnicodeString key,
                                          QelUnicodeString& value) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.GetValue(std::move(key), value);
  });
}

HRESULT PyxIdCardManager::GetCurrentChildrenList(
    QelListValQelUnicodeString* children) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // The caller receives copies, so changing its list leaves the current element's children as
    // they are.
    return CopyChildren(e, children);
  });
}

HRESULT PyxIdCardManager::PutToCurrentVolume(double volume) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.PutVolume(volume); });
}

HRESULT PyxIdCardManager::PutToCurrentArea(double area) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.PutArea(area); });
}

HRESULT PyxIdCardManager::PutToCurrentLength(double length) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.PutLength(length); });
}

HRESULT PyxIdCardManager::PutToCurrentCentroid(double* const centroid) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // The parameter's const covers only the pointer, so a caller with a const array has to copy it
    // first, as the bracket example does.
    return e.PutCentroid(centroid);
  });
}

HRESULT PyxIdCardManager::PutToCurrentPosition(double (*const rows)[3]) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.PutPosition(rows); });
}

HRESULT PyxIdCardManager::PutToCurrentColor(int red, int green, int blue) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.PutColor(red, green, blue);
  });
}

HRESULT PyxIdCardManager::PutToCurrentVisible(unsigned char visible) {
  return OnCurrent(_CurrentElement,
                   [&](PyxIdCardElement& e) { return e.PutVisible(visible); });
}

HRESULT PyxIdCardManager::PutToCurrentName(QelUnicodeString name) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.PutName(std::move(name));
  });
}

HRESULT PyxIdCardManager::PutToCurrentUID(QelUnicodeString uid) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // Belongs before AddCurrentInElementList, which hashes the UID at that moment. On an element
    // already filed this acts like PutUID and does not file it anew.
    return e.PutUID(std::move(uid));
  });
}

HRESULT PyxIdCardManager::PutToCurrentEdgeTypeDesign(QelUnicodeString design) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    return e.PutEdgeTypeDesign(std::move(design));
  });
}

HRESULT PyxIdCardManager::PutToCurrentTypeOfElement(TypeOfElement kind) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // Uses the same mapping as PutTypeOfElement, so both ways store equal codes for equal kinds.
    return e.PutTypeOfElement(StoredCode(kind));
  });
}

HRESULT PyxIdCardManager::PutToCurrentValue(QelUnicodeString key,
                                            QelUnicodeString value) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // Both strings are this method's own copies, so moving them leaves the caller's strings
    // intact.
    return e.PutKeyAndValue(std::move(key), std::move(value));
  });
}

HRESULT PyxIdCardManager::PutToCurrentChildrenList(QelUnicodeString child) {
  return OnCurrent(_CurrentElement, [&](PyxIdCardElement& e) {
    // Adds one child per call: a face with four edges takes four calls.
    return e.PutChildrenList(std::move(child));
  });
}
