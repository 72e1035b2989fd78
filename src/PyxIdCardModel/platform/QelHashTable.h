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

  // Files the item: 1, or 0 (nothing filed) when no memory can be had or
  // the item is null.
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

  // One filed item in the index: open addressing with linear probing, the
  // item and its filing-time hash kept in the slot so that a lookup reads
  // the slot and the item alone.
  struct Slot {
    void* item;  // null for an empty slot
    std::uint32_t hash;
    std::uint32_t entry;  // its place in the filing order
  };
  template <typename T>
  using Vector = std::vector<T, QelAllocator<T>>;

  std::size_t Home(std::uint32_t hash) const;
  std::size_t FindSlot(const void* item, std::uint32_t hash) const;
  void Place(const Slot& slot) noexcept;
  void Reindex(Vector<Slot> slots) noexcept;
  void EraseSlot(std::size_t at) noexcept;
  void CountIn(std::uint32_t hash) noexcept;
  void CountOut(std::uint32_t hash) noexcept;
  void Compact() noexcept;

  HashFunction _Hash;
  CompareFunction _Compare;
  int _Dimension;
  int _Size;
  int _Unused;
  Vector<void*> _Entries;  // filing order; null where an item was removed
  Vector<Slot> _Slots;     // a power of two in size, at most half full
  unsigned _Shift;         // 32 - log2(_Slots.size())
  Vector<std::uint32_t> _BucketFill;  // items per bucket, for Unused
};

#endif  // PYXIDCARDMODEL_PLATFORM_QELHASHTABLE_H_
