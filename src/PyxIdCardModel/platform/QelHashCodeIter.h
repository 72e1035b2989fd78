#ifndef PYXIDCARDMODEL_PLATFORM_QELHASHCODEITER_H_
#define PYXIDCARDMODEL_PLATFORM_QELHASHCODEITER_H_

#include <PyxIdCardModel/platform/QelExport.h>

#include <cstddef>

class QelHashTable;

// Walks a QelHashTable in filing order. It starts before the first item; the
// table must not change while it is walked.
//
//   QelHashCodeIter it(table);
//   while (it++) { void* item = table[it]; ... }
class QEL_API QelHashCodeIter {
 public:
  explicit QelHashCodeIter(const QelHashTable& table);
  QelHashCodeIter(const QelHashCodeIter& other) = default;
  QelHashCodeIter& operator=(const QelHashCodeIter& other) = default;
  ~QelHashCodeIter();

  // Moves to the next item and gives it, or null past the last.
  void* operator++(int);

 private:
  friend class QelHashTable;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const QelHashTable* _Table;
  std::size_t _Current;  // index of the item it is on, or kNone
  std::size_t _Following;
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELHASHCODEITER_H_
