#ifndef PYXIDCARDMODEL_PLATFORM_QELBASEUNKNOWN_H_
#define PYXIDCARDMODEL_PLATFORM_QELBASEUNKNOWN_H_

#include <PyxIdCardModel/platform/QelComTypes.h>
#include <PyxIdCardModel/platform/QelExport.h>
#include <PyxIdCardModel/platform/QelMetaClass.h>

#include <cstddef>

// The framework's reference-counted object with run-time class identity.
//
// A new object holds one reference; Release gives one up and destroys the
// object when none is left. Objects are allocated with the class-specific
// operator new, which returns null (and no object is constructed) when no
// memory can be had.
//
// The virtual slots keep this order: the first seven are laid out as a COM
// dispatch interface.
class QEL_API QelBaseUnknown {
 public:
  QelBaseUnknown() noexcept;

  // Gives this object, with a new reference, for its own class identifier;
  // otherwise null and E_FAIL.
  virtual HRESULT QueryInterface(const GUID& interfaceId, void** object);
  virtual unsigned long AddRef();
  // Returns the references left; the object is gone when that is 0.
  virtual unsigned long Release();
  // No type information is offered: the count is 0 and the rest fail.
  virtual HRESULT GetTypeInfoCount(unsigned int* count);
  virtual HRESULT GetTypeInfo(unsigned int index, unsigned long localeId,
                              void** typeInfo);
  virtual HRESULT GetIDsOfNames(const GUID& interfaceId, wchar_t** names,
                                unsigned int nameCount, unsigned long localeId,
                                long* dispatchIds);
  virtual HRESULT Invoke(long dispatchId, const GUID& interfaceId,
                         unsigned long localeId, unsigned short flags,
                         void* parameters, void* result, void* exceptionInfo,
                         unsigned int* argumentError);
  // This object when its class is, or derives from, the named class; else
  // null. The pointer is borrowed: no reference is added.
  virtual QelBaseUnknown* QueryInterface(const char* interfaceName);
  virtual ~QelBaseUnknown();
  virtual QelMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* className) const;
  // The object that implements this one: itself, as no delegation is offered.
  virtual QelBaseUnknown* GetImpl();
  // Delegation is not offered: E_FAIL.
  virtual HRESULT SetImpl(QelBaseUnknown* implementation);
  virtual int IsNull() const;
  // Non-zero when other is this very object.
  virtual int IsEqual(const QelBaseUnknown* other) const;
  virtual HRESULT ChangeComponentState(int state);

  static void* operator new(std::size_t bytes) noexcept;
  static void operator delete(void* memory) noexcept;

  // The meta-object of QelBaseUnknown itself, the root of every base chain.
  static QelMetaClass* MetaObject();

 protected:
  QelBaseUnknown(const QelBaseUnknown&) = delete;
  QelBaseUnknown& operator=(const QelBaseUnknown&) = delete;

 private:
  unsigned long _RefCount;
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELBASEUNKNOWN_H_
