#ifndef PYXIDCARDMODEL_PLATFORM_QELALLOCATIONFAILURE_H_
#define PYXIDCARDMODEL_PLATFORM_QELALLOCATIONFAILURE_H_

#include <PyxIdCardModel/platform/QelExport.h>

// A switch for tests of the out-of-memory paths: it makes one chosen
// allocation of the framework fail. Objects allocated with
// QelBaseUnknown::operator new then come back null; strings and lists throw
// std::bad_alloc. The count covers every allocation made through the
// framework, so a test can first count a scenario, then fail each step of it.
class QEL_API QelAllocationFailure {
 public:
  // The n-th allocation from now on fails (n >= 1), once; n <= 0 disarms.
  static void FailAt(long n);
  static void Disarm();
  // Whether an armed failure is still to come.
  static bool Armed();
  // Allocations made through the framework since the process started.
  static unsigned long long Count();
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELALLOCATIONFAILURE_H_
