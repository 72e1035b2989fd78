#ifndef PYXIDCARDMODEL_PLATFORM_QELCOLLECROOT_H_
#define PYXIDCARDMODEL_PLATFORM_QELCOLLECROOT_H_

#include <PyxIdCardModel/platform/QelExport.h>

// The root of the framework's collections of item pointers.
class QEL_API QelCollecRoot {
 public:
  virtual ~QelCollecRoot();

  // The number of items held.
  virtual int Size() const = 0;

 protected:
  QelCollecRoot() = default;
  QelCollecRoot(const QelCollecRoot&) = default;
  QelCollecRoot& operator=(const QelCollecRoot&) = default;
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELCOLLECROOT_H_
