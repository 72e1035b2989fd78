/*
 * Holds the single manager through its whole life: creation on the first request, the current
 * element, the UID-keyed table of filed elements, and release at the end. An element starts as the
 * current one and, once filed, can also be found through the table. From then on _FiledElements
 * keeps it for the destructor to release, while an element never filed is released as soon as it
 * stops being current; _CurrentWasFiled tells the two cases apart. The root UID has to be set
 * before CurrentElementIsRoot, and an element's UID before AddCurrentInElementList.
 */
#include <PyxIdCardModel/internal/ClassIdentity.h>
#include <PyxIdCardModel/internal/StringCopy.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <new>
#include <utility>

PyxIdCardManager* PyxIdCardManager::_Instance = nullptr;
void* PyxIdCardManager::_OwnerID = nullptr;
QelMetaClass* PyxIdCardManager::meta_object = nullptr;

namespace {

constexpr int kTableDimension = 1000;

// The element table's key: the UID. A null element never matches.
unsigned int HashElementByUID(const void* element) {
  if (element == nullptr) return 0;
  return static_cast<const PyxIdCardElement*>(element)->UID().ComputeHashKey();
}

// Zero means a match, so a null on either side, even on both, counts as different.
int CompareElementsByUID(const void* first, const void* second) {
  if (first == nullptr || second == nullptr) return 1;
  return static_cast<const PyxIdCardElement*>(first)->UID() !=
         static_cast<const PyxIdCardElement*>(second)->UID();
}

// A new element, or null when no memory can be had for it or its lists.
PyxIdCardElement* NewElement() {
  // A bad_alloc ends here as null, so Create_element and Find_element need only a null test.
  try {
    return new PyxIdCardElement;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

PyxIdCardManager* PyxIdCardManager::GetInstance(void* owner) {
  // If the constructor throws, _Instance stays null and a later call tries again.
  if (_Instance == nullptr) _Instance = new PyxIdCardManager(owner);
  return _Instance;
}

void PyxIdCardManager::DeleteInstance(void* owner) {
  if (_Instance == nullptr || owner != _OwnerID) return;
  delete _Instance;
  _Instance = nullptr;
}

PyxIdCardManager::PyxIdCardManager(void* owner)
    : _ElementList(new QelHashTabPyxIdCardElement(
          HashElementByUID, CompareElementsByUID, kTableDimension)),
      _CurrentElement(nullptr),
      _CurrentWasFiled(false),
      _Probe(nullptr) {
  _OwnerID = owner;
}

PyxIdCardManager::~PyxIdCardManager() {
  _ElementList->RemoveAll();
  delete _ElementList;
  _ElementList = nullptr;
  ForgetCurrentElement();
  // A filed current element was left alone by ForgetCurrentElement and gets its one release here.
  for (PyxIdCardElement* element : _FiledElements) element->Release();
  if (_Probe != nullptr) _Probe->Release();
}

void PyxIdCardManager::ForgetCurrentElement() {
  // An element never filed cannot be reached once it stops being current.
  if (_CurrentElement != nullptr && !_CurrentWasFiled) {
    _CurrentElement->Release();
  }
  _CurrentElement = nullptr;
  _CurrentWasFiled = false;
}

QelMetaClass* PyxIdCardManager::MetaObject() {
  return RetrieveClassMetaObject(meta_object, "PyxIdCardManager", "QelNull",
                                 sizeof(PyxIdCardManager));
}

const GUID& PyxIdCardManager::ClassId() { return MetaObject()->ClassId(); }

const char* PyxIdCardManager::ClassName() { return MetaObject()->ClassName(); }

QelBaseUnknown* PyxIdCardManager::CreateItself() { return nullptr; }

QelMetaClass* PyxIdCardManager::GetMetaObject() const { return MetaObject(); }

const char* PyxIdCardManager::IsA() const { return ClassName(); }

int PyxIdCardManager::IsAKindOf(const char* className) const {
  return MetaObject()->IsAKindOf(className);
}

HRESULT PyxIdCardManager::Create_element() {
  // The old element goes first, so a failed creation leaves no current element at all.
  ForgetCurrentElement();
  _CurrentElement = NewElement();
  return _CurrentElement != nullptr ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::AddCurrentInElementList() {
  if (_CurrentElement == nullptr) return E_FAIL;
  // The match is by UID, so filing the same element twice in a row fails too: it finds itself.
  if (_ElementList->Locate(_CurrentElement) != nullptr) return E_FAIL;
  // Room for the element in the keeper comes first, so that it can be
  // recorded once filed; grown by doubling, as a push would.
  if (!_CurrentWasFiled && _FiledElements.size() == _FiledElements.capacity()) {
    try {
      // Asks for 16 places at first, for 48 once 16 are used, then for 112 once 48 are.
      _FiledElements.reserve(2 * _FiledElements.size() + 16);
    } catch (const std::bad_alloc&) {
      return E_FAIL;
    }
  }
  if (_ElementList->Insert(_CurrentElement) == 0) return E_FAIL;
  // An element filed again after ClearElementList still has the flag set; recording it twice would
  // release it twice.
  if (!_CurrentWasFiled) _FiledElements.push_back(_CurrentElement);
  _CurrentWasFiled = true;
  return S_OK;
}

HRESULT PyxIdCardManager::ClearElementList() {
  _ElementList->RemoveAll();
  return S_OK;
}

HRESULT PyxIdCardManager::CurrentElementIsRoot() {
  if (_CurrentElement != nullptr) {
    try {
      // Copies the root UID as it stands now; a later PutToRootUID does not reach this element.
      _CurrentElement->PutUID(_RootUID);
    } catch (const std::bad_alloc&) {
      return E_FAIL;
    }
  }
  return S_OK;
}

HRESULT PyxIdCardManager::Find_element(QelUnicodeString uid,
                                       PyxIdCardElement*& element) {
  element = nullptr;
  if (_Probe == nullptr) _Probe = NewElement();
  if (_Probe == nullptr) return E_FAIL;
  // The table hashes and compares elements, not bare strings, so the probe carries the wanted UID
  // into the search.
  _Probe->PutUID(std::move(uid));
  element = _ElementList->Locate(_Probe);
  _Probe->PutUID(QelUnicodeString());  // no caller's text kept between lookups
  return element != nullptr ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::GetRootName(QelUnicodeString& name) {
  return CopyString(_RootName, name);
}

HRESULT PyxIdCardManager::GetRootUID(QelUnicodeString& uid) {
  return CopyString(_RootUID, uid);
}

HRESULT PyxIdCardManager::PutToRootName(QelUnicodeString name) {
  _RootName = std::move(name);
  return S_OK;
}

HRESULT PyxIdCardManager::PutToRootUID(QelUnicodeString uid) {
  _RootUID = std::move(uid);
  return S_OK;
}
