#ifndef PYXIDCARDMODEL_PLATFORM_QELLISTVALQELUNICODESTRING_H_
#define PYXIDCARDMODEL_PLATFORM_QELLISTVALQELUNICODESTRING_H_

#include <PyxIdCardModel/platform/QelAllocator.h>
#include <PyxIdCardModel/platform/QelCollec.h>
#include <PyxIdCardModel/platform/QelExport.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <cstddef>
#include <vector>

// A list of strings held by value; positions count from 1. An empty list
// holds no memory for items.
//
// Operations that add items throw std::bad_alloc when no memory can be had
// and then leave the list as it was.
class QEL_API QelListValQelUnicodeString {
 public:
  QelListValQelUnicodeString() noexcept;
  QelListValQelUnicodeString(const QelListValQelUnicodeString& other);
  ~QelListValQelUnicodeString();
  QelListValQelUnicodeString& operator=(
      const QelListValQelUnicodeString& other);

  // Adds a copy at the end.
  void Append(const QelUnicodeString& item);
  // Adds the item itself at the end; it cannot fail once Reserve has made
  // room for it.
  void Append(QelUnicodeString&& item);
  // Makes room for at least `capacity` items in all, so that appends up to
  // that many take no memory.
  void Reserve(int capacity);
  int Size() const;
  // The item at position 1 to Size(); any other position is a caller error.
  QelUnicodeString& operator[](int position);
  const QelUnicodeString& operator[](int position) const;
  // The position of the first item equal to the given one, searching from
  // position `from`; 0 when there is none.
  int Locate(const QelUnicodeString& item, int from) const;
  // Empties the list.
  void RemoveAll(QelCollec::MemoryHandling memory);

  void Swap(QelListValQelUnicodeString& other) noexcept;

  // Lists are allocated from the framework's memory.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* memory) noexcept;

 private:
  std::vector<QelUnicodeString, QelAllocator<QelUnicodeString>> _Items;
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELLISTVALQELUNICODESTRING_H_
