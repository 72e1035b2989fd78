#ifndef PYXIDCARDMODEL_PLATFORM_QELCOLLEC_H_
#define PYXIDCARDMODEL_PLATFORM_QELCOLLEC_H_

// Vocabulary shared by the framework's collections.
struct QelCollec {
  // What emptying a collection does with the memory that held its items.
  enum MemoryHandling : int {
    KeepMemory = 0,     // keep it for items to come
    ReleaseMemory = 1,  // give it back
  };
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELCOLLEC_H_
