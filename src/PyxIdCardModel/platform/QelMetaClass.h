#ifndef PYXIDCARDMODEL_PLATFORM_QELMETACLASS_H_
#define PYXIDCARDMODEL_PLATFORM_QELMETACLASS_H_

#include <PyxIdCardModel/platform/ENUMTypeOfClass.h>
#include <PyxIdCardModel/platform/QelComTypes.h>
#include <PyxIdCardModel/platform/QelExport.h>

#include <string>

// The run-time identity of one class: its identifier, its name and its base.
// Meta-objects are made only by fct_RetrieveMetaObject and live as long as the
// process.
class QEL_API QelMetaClass {
 public:
  QelMetaClass(const char* className, ENUMTypeOfClass kind,
               QelMetaClass* baseMetaObject, const char* secondName,
               const char* componentName, long instanceSize);
  QelMetaClass(const QelMetaClass&) = delete;
  QelMetaClass& operator=(const QelMetaClass&) = delete;

  // Derived from the class name: the same in every process.
  const GUID& ClassId() const { return _ClassId; }
  const char* ClassName() const { return _ClassName.c_str(); }
  ENUMTypeOfClass TypeOfClass() const { return _TypeOfClass; }
  QelMetaClass* BaseMetaObject() const { return _Base; }
  const char* SecondName() const { return _SecondName.c_str(); }
  const char* ComponentName() const { return _ComponentName.c_str(); }
  long InstanceSize() const { return _InstanceSize; }

  // Non-zero when this class or one of its bases has the given name.
  int IsAKindOf(const char* className) const;

 private:
  GUID _ClassId;
  std::string _ClassName;
  ENUMTypeOfClass _TypeOfClass;
  QelMetaClass* _Base;
  std::string _SecondName;
  std::string _ComponentName;
  long _InstanceSize;
};

// The meta-object registered under className. The first call for a name makes
// it from the other arguments; later calls return the same object and ignore
// them. A null className is treated as the empty name.
QEL_API QelMetaClass* fct_RetrieveMetaObject(
    const char* className, ENUMTypeOfClass kind, QelMetaClass* baseMetaObject,
    const char* secondName, const char* componentName, long instanceSize);

#endif  // PYXIDCARDMODEL_PLATFORM_QELMETACLASS_H_
