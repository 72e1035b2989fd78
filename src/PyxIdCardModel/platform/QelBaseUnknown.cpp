/*
 * Implements reference counting, class identity and the default answers of the dispatch slots.
 * Identity questions go through the virtual GetMetaObject, so a class that overrides it changes
 * the answers of IsA, IsAKindOf and both QueryInterface forms together. Memory comes from
 * QelTryAllocate and goes back through QelDeallocate when the last Release deletes the object.
 */
#include <PyxIdCardModel/platform/QelAllocator.h>
#include <PyxIdCardModel/platform/QelBaseUnknown.h>

#include <cstring>

QelBaseUnknown::QelBaseUnknown() noexcept : _RefCount(1) {}

QelBaseUnknown::~QelBaseUnknown() = default;

HRESULT QelBaseUnknown::QueryInterface(const GUID& interfaceId, void** object) {
  if (object == nullptr) return E_FAIL;
  const GUID& ownId = GetMetaObject()->ClassId();
  if (std::memcmp(&interfaceId, &ownId, sizeof(GUID)) != 0) {
    *object = nullptr;
    return E_FAIL;
  }
  // The reference added here belongs to the caller, who gives it up with Release.
  AddRef();
  *object = this;
  return S_OK;
}

unsigned long QelBaseUnknown::AddRef() { return ++_RefCount; }

unsigned long QelBaseUnknown::Release() {
  // The count is copied first because the member is gone once the object is deleted.
  const unsigned long left = --_RefCount;
  if (left == 0) delete this;
  return left;
}

HRESULT QelBaseUnknown::GetTypeInfoCount(unsigned int* count) {
  if (count == nullptr) return E_FAIL;
  *count = 0;
  return S_OK;
}

HRESULT QelBaseUnknown::GetTypeInfo(unsigned int, unsigned long, void**) {
  return E_FAIL;
}

HRESULT QelBaseUnknown::GetIDsOfNames(const GUID&, wchar_t**, unsigned int,
                                      unsigned long, long*) {
  return E_FAIL;
}

HRESULT QelBaseUnknown::Invoke(long, const GUID&, unsigned long, unsigned short,
                               void*, void*, void*, unsigned int*) {
  return E_FAIL;
}

QelBaseUnknown* QelBaseUnknown::QueryInterface(const char* interfaceName) {
  return IsAKindOf(interfaceName) ? this : nullptr;
}

QelMetaClass* QelBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* QelBaseUnknown::IsA() const { return GetMetaObject()->ClassName(); }

int QelBaseUnknown::IsAKindOf(const char* className) const {
  return GetMetaObject()->IsAKindOf(className);
}

QelBaseUnknown* QelBaseUnknown::GetImpl() { return this; }

HRESULT QelBaseUnknown::SetImpl(QelBaseUnknown*) { return E_FAIL; }

int QelBaseUnknown::IsNull() const { return 0; }

int QelBaseUnknown::IsEqual(const QelBaseUnknown* other) const {
  return other == this ? 1 : 0;
}

HRESULT QelBaseUnknown::ChangeComponentState(int) { return S_OK; }

// Being noexcept is what makes a new expression test for null before it runs the constructor.
void* QelBaseUnknown::operator new(std::size_t bytes) noexcept {
  return QelTryAllocate(bytes);
}

void QelBaseUnknown::operator delete(void* memory) noexcept {
  QelDeallocate(memory);
}

QelMetaClass* QelBaseUnknown::MetaObject() {
  // The static local makes the retrieval happen once, on the first call, so it does not depend on
  // the initialization order of other globals.
  static QelMetaClass* const meta =
      fct_RetrieveMetaObject("QelBaseUnknown", QelInterfaceClass, nullptr,
                             "QelNull", "Qel", sizeof(QelBaseUnknown));
  return meta;
}
