#ifndef PYXIDCARDMODEL_INTERNAL_QELMEMORYWATCH_H_
#define PYXIDCARDMODEL_INTERNAL_QELMEMORYWATCH_H_

#include <PyxIdCardModel/platform/QelExport.h>

// A watch over the framework's memory, for tests: it counts allocations and
// the blocks still held, and it can make one chosen allocation fail. Objects
// allocated with QelBaseUnknown::operator new then come back null; strings
// and lists throw std::bad_alloc. A test can count a scenario's allocations,
// then fail each step of it, and check that every block came back.
class QEL_API QelMemoryWatch {
 public:
  // The n-th allocation from now on fails (n >= 1), once; n <= 0 disarms.
  static void FailAt(long n);
  static void Disarm();
  // Whether an armed failure is still to come.
  static bool Armed();
  // Allocations made through the framework since the process started.
  static unsigned long long Allocations();
  // Blocks allocated through the framework and not yet released.
  static long long Outstanding();
};

#endif  // PYXIDCARDMODEL_INTERNAL_QELMEMORYWATCH_H_
