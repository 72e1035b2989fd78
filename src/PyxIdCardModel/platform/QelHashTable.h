#ifndef PYXIDCARDMODEL_PLATFORM_QELHASHTABLE_H_
#define PYXIDCARDMODEL_PLATFORM_QELHASHTABLE_H_

#include <PyxIdCardModel/platform/QelAllocator.h>
#include <PyxIdCardModel/platform/QelCollecRoot.h>
#include <PyxIdCardModel/platform/QelExport.h>

#include <cstdint>
#include <vector>

class QelHashCodeIter;

// A hash table of item pointers. It never copies, owns or destroys items; it
// knows them only through the hash and comparison functions given to it.
//
// Items are walked in the order they were inserted. Each item keeps the hash
// it had when it was inserted: an item whose key changes later is found by
// its new key only if both keys hash alike. Insert, Locate and Remove take
// constant time on average however many items are held.
//
// The dimension is the number of buckets (hash modulo dimension) over which
// Unused is counted; it does not limit the number of items.
class QEL_API QelHashTable : public QelCollecRoot {
 public:
  using HashFunction = unsigned int (*)(const void* item);
  // 0 when both items are to be treated as the same entry.
  using CompareFunction = int (*)(const void* first, const void* second);

  // A dimension below 1 counts as 1. Throws std::bad_alloc when no memory
  // can be had.
  QelHashTable(HashFunction hash, CompareFunction compare, int dimension);
  QelHashTable(const QelHashTable& other);
  QelHashTable& operator=(const QelHashTable& other);
  ~QelHashTable() override;

  // Equal when both hold the same items in the same order with the same
  // functions and dimension.
  int operator==(const QelHashTable& other) const;
  int operator!=(const QelHashTable& other) const;

  // Files the item: 1, or 0 (nothing filed) when no memory can be had.
  int Insert(void* item);
  // The filed item comparing equal to the given one, or null.
  void* Locate(void* item) const;
  // Takes the filed item comparing equal to the given one out and returns
  // it, or null when there is none.
  void* Remove(void* item);
  // Forgets every item.
  void RemoveAll();

  // A walk: start with pass 1 and position 0, and call until null. Each item
  // comes once; the walk never reads an item again, so the caller may
  // destroy it at once.
  void* Next(int& pass, int& position) const;
  // The item at the iterator, or null when it is on none.
  void* operator[](const QelHashCodeIter& iterator) const;

  int Size() const override;
  int Dimension() const;
  // The number of buckets that hold no item.
  int Unused() const;

 private:
  friend class QelHashCodeIter;

  struct Entry {
    void* item;  // null once removed
    std::uint32_t hash;
    std::uint32_t next;  // next entry of the same index chain
  };
  template <typename T>
  using Vector = std::vector<T, QelAllocator<T>>;

  std::uint32_t FindEntry(const void* item, std::uint32_t hash) const;
  std::uint32_t& ChainHead(std::uint32_t hash);
  std::uint32_t ChainHead(std::uint32_t hash) const;
  void Relink(Vector<std::uint32_t> heads, unsigned shift) noexcept;
  void CountIn(std::uint32_t hash) noexcept;
  void CountOut(std::uint32_t hash) noexcept;
  void Compact() noexcept;

  HashFunction _Hash;
  CompareFunction _Compare;
  int _Dimension;
  int _Size;
  int _Unused;
  Vector<Entry> _Entries;             // in filing order, removed ones included
  Vector<std::uint32_t> _Heads;       // first entry of each index chain
  unsigned _Shift;                    // 32 - log2(_Heads.size())
  Vector<std::uint32_t> _BucketFill;  // items per bucket, for Unused
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELHASHTABLE_H_
