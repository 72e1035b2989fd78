#ifndef PYXIDCARDMODEL_INTERNAL_CLASSIDENTITY_H_
#define PYXIDCARDMODEL_INTERNAL_CLASSIDENTITY_H_

#include <PyxIdCardModel/platform/QelBaseUnknown.h>
#include <PyxIdCardModel/platform/QelMetaClass.h>

// The meta-object of one of the library's own classes, registered with the
// framework on first use and kept in the class's cache from then on.
inline QelMetaClass* RetrieveClassMetaObject(QelMetaClass*& cache,
                                             const char* className,
                                             const char* secondName,
                                             long instanceSize) {
  if (cache == nullptr) {
    cache = fct_RetrieveMetaObject(className, QelImplementationClass,
                                   QelBaseUnknown::MetaObject(), secondName,
                                   "Velmora", instanceSize);
  }
  return cache;
}

#endif  // PYXIDCARDMODEL_INTERNAL_CLASSIDENTITY_H_
