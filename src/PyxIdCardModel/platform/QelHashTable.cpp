/*
 * Keeps items in two linked structures: _Entries holds them in filing order for walks, and _Slots
 * is a probed index for lookups whose slots carry the item's entry number. Insert writes both;
 * Remove empties the slot but only nulls the entry, and Compact later closes such gaps and
 * renumbers the slots. The bucket counts kept by CountIn and CountOut feed Unused alone and play
 * no part in finding items.
 */
#include <PyxIdCardModel/platform/QelHashCodeIter.h>
#include <PyxIdCardModel/platform/QelHashTable.h>

#include <new>
#include <utility>

namespace {

// Entry numbers are stored in 32 bits, so Insert refuses to let _Entries grow past this size.
constexpr std::size_t kNoEntry = 0xFFFFFFFFU;
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

}  // namespace

// _Unused and _BucketFill are set from the corrected _Dimension, which works because that member
// is declared before them.
QelHashTable::QelHashTable(HashFunction hash, CompareFunction compare,
                           int dimension)
    : _Hash(hash),
      _Compare(compare),
      _Dimension(dimension > 0 ? dimension : 1),
      _Size(0),
      _Unused(_Dimension),
      _Shift(32),
      _BucketFill(static_cast<std::size_t>(_Dimension), 0U) {}

QelHashTable::QelHashTable(const QelHashTable& other) = default;

QelHashTable& QelHashTable::operator=(const QelHashTable& other) {
  if (this != &other) {
    // The copy takes all the memory needed, so a std::bad_alloc leaves this table untouched; the
    // swaps then hand the old storage to the copy, which frees it.
    QelHashTable copy(other);
    std::swap(_Hash, copy._Hash);
    std::swap(_Compare, copy._Compare);
    std::swap(_Dimension, copy._Dimension);
    std::swap(_Size, copy._Size);
    std::swap(_Unused, copy._Unused);
    _Entries.swap(copy._Entries);
    _Slots.swap(copy._Slots);
    std::swap(_Shift, copy._Shift);
    _BucketFill.swap(copy._BucketFill);
  }
  return *this;
}

QelHashTable::~QelHashTable() = default;

int QelHashTable::operator==(const QelHashTable& other) const {
  if (_Hash != other._Hash || _Compare != other._Compare ||
      _Dimension != other._Dimension || _Size != other._Size) {
    return 0;
  }
  // Next skips removed entries, so a table that filed A, B, C and lost B equals one that filed A
  // and C.
  int pass = 1, position = 0;
  int otherPass = 1, otherPosition = 0;
  for (void* item = Next(pass, position); item != nullptr;
       item = Next(pass, position)) {
    if (item != other.Next(otherPass, otherPosition)) return 0;
  }
  return 1;
}

int QelHashTable::operator!=(const QelHashTable& other) const {
  return *this == other ? 0 : 1;
}

std::size_t QelHashTable::Home(std::uint32_t hash) const {
  // The product wraps at 32 bits and its top bits choose the slot: with 32 slots the shift is 27,
  // so hash 1 goes to slot 19 and hash 2 to slot 7. There must be slots, as a shift by 32 is
  // undefined.
  return (hash * 0x9E3779B1U) >> _Shift;
}

std::size_t QelHashTable::FindSlot(const void* item, std::uint32_t hash) const {
  if (_Slots.empty()) return kNoSlot;
  const std::size_t mask = _Slots.size() - 1;
  // The probe ends because the index is at most half full, so an empty slot always turns up.
  // Comparing the stored hashes first spares most calls of _Compare.
  for (std::size_t i = Home(hash);; i = (i + 1) & mask) {
    const Slot& slot = _Slots[i];
    if (slot.item == nullptr) return kNoSlot;
    if (slot.hash == hash && _Compare(item, slot.item) == 0) return i;
  }
}

void QelHashTable::Place(const Slot& slot) noexcept {
  const std::size_t mask = _Slots.size() - 1;
  std::size_t i = Home(slot.hash);
  while (_Slots[i].item != nullptr) i = (i + 1) & mask;
  _Slots[i] = slot;
}

// Takes the new slots (all empty) and files every item in them again.
void QelHashTable::Reindex(Vector<Slot> slots) noexcept {
  std::size_t size = slots.size();
  unsigned shift = 32;
  while (size > 1) {
    size >>= 1;
    --shift;
  }
  // Place reaches _Shift through Home, so it must be set before any item is filed again. For 32
  // slots the loop halves five times and gives 27.
  _Shift = shift;
  const Vector<Slot> old = std::move(_Slots);
  _Slots = std::move(slots);
  for (const Slot& slot : old) {
    if (slot.item != nullptr) Place(slot);
  }
}

// Empties a slot and moves later slots of its probe run back, so that no
// lookup stops short at the hole.
void QelHashTable::EraseSlot(std::size_t at) noexcept {
  const std::size_t mask = _Slots.size() - 1;
  std::size_t hole = at;
  for (std::size_t i = (at + 1) & mask; _Slots[i].item != nullptr;
       i = (i + 1) & mask) {
    const std::size_t home = Home(_Slots[i].hash);
    // The slot may fill the hole when its home is not between the hole and
    // itself, cyclically.
    const bool homeAfterHole = ((home - hole - 1) & mask) < ((i - hole) & mask);
    // With 32 slots, a hole at 5 and a slot at 7: home 6 gives 0 < 2 and the slot stays, while
    // home 5 wraps to 31 and the slot moves into the hole.
    if (!homeAfterHole) {
      _Slots[hole] = _Slots[i];
      hole = i;
    }
  }
  _Slots[hole] = Slot{nullptr, 0, 0};
}

void QelHashTable::CountIn(std::uint32_t hash) noexcept {
  if (_BucketFill[hash % static_cast<std::uint32_t>(_Dimension)]++ == 0) {
    --_Unused;
  }
  ++_Size;
}

void QelHashTable::CountOut(std::uint32_t hash) noexcept {
  if (--_BucketFill[hash % static_cast<std::uint32_t>(_Dimension)] == 0) {
    ++_Unused;
  }
  --_Size;
}

int QelHashTable::Insert(void* item) {
  // Null marks empty slots and removed entries, so it cannot be filed as an item. Equal items are
  // not looked for: inserting one twice makes two entries.
  if (item == nullptr || _Entries.size() >= kNoEntry) return 0;
  const std::uint32_t hash = _Hash(item);
  try {
    // Take every piece of memory before changing anything, so that a failure
    // leaves the table as it was.
    if (_Entries.size() == _Entries.capacity()) {
      _Entries.reserve(_Entries.empty() ? 16 : 2 * _Entries.size());
    }
    // Keeps the index at most half full: the 16th item still fits 32 slots, and the 17th (34 > 32)
    // doubles them to 64.
    if (2 * (static_cast<std::size_t>(_Size) + 1) > _Slots.size()) {
      Reindex(Vector<Slot>(_Slots.empty() ? 32 : 2 * _Slots.size(),
                           Slot{nullptr, 0, 0}));
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Place(Slot{item, hash, static_cast<std::uint32_t>(_Entries.size())});
  // This cannot throw, as room was reserved above, and it lands at the entry number just stored in
  // the slot.
  _Entries.push_back(item);
  CountIn(hash);
  return 1;
}

void* QelHashTable::Locate(void* item) const {
  const std::size_t at = FindSlot(item, _Hash(item));
  return at != kNoSlot ? _Slots[at].item : nullptr;
}

void* QelHashTable::Remove(void* item) {
  const std::size_t at = FindSlot(item, _Hash(item));
  if (at == kNoSlot) return nullptr;
  // A copy is needed because EraseSlot may overwrite this slot with a later one.
  const Slot removed = _Slots[at];
  EraseSlot(at);
  _Entries[removed.entry] = nullptr;
  CountOut(removed.hash);
  // Removed entries stay in place so that walks keep their order; drop them
  // once they outnumber the items.
  const std::size_t removedCount =
      _Entries.size() - static_cast<std::size_t>(_Size);
  // With 65 removed entries, 64 remaining items lead to compaction and 65 do not.
  if (removedCount > 64 && removedCount > static_cast<std::size_t>(_Size)) {
    Compact();
  }
  return removed.item;
}

// Drops the removed entries and renumbers the slots to match. Only an
// economy: without memory for the renumbering it is left for later.
void QelHashTable::Compact() noexcept {
  Vector<std::uint32_t> newPlace;
  try {
    newPlace.resize(_Entries.size());
  } catch (const std::bad_alloc&) {
    return;
  }
  std::uint32_t kept = 0;
  for (std::size_t i = 0; i < _Entries.size(); ++i) {
    newPlace[i] = kept;
    // kept never exceeds i, so no unread entry is overwritten. Entries A, null, C give places 0,
    // 1, 1, and C moves from 2 to 1. Positions held by a walk in progress do not follow.
    if (_Entries[i] != nullptr) _Entries[kept++] = _Entries[i];
  }
  _Entries.resize(kept);
  for (Slot& slot : _Slots) {
    if (slot.item != nullptr) slot.entry = newPlace[slot.entry];
  }
}

void QelHashTable::RemoveAll() {
  // Swapping with an empty vector frees the storage, which clear would keep. _BucketFill keeps its
  // size, as that depends on the dimension.
  Vector<void*>().swap(_Entries);
  Vector<Slot>().swap(_Slots);
  _Shift = 32;
  for (std::uint32_t& fill : _BucketFill) fill = 0;
  _Size = 0;
  _Unused = _Dimension;
}

void* QelHashTable::Next(int& pass, int& position) const {
  if (pass != 1 || position < 0) return nullptr;
  while (static_cast<std::size_t>(position) < _Entries.size()) {
    void* item = _Entries[static_cast<std::size_t>(position++)];
    if (item != nullptr) return item;
  }
  // Pass 0 marks the walk as finished: further calls give null even if items have been added
  // since, until the caller starts again.
  pass = 0;
  return nullptr;
}

void* QelHashTable::operator[](const QelHashCodeIter& iterator) const {
  // An iterator on no item holds the largest std::size_t, so the range test catches it too.
  if (iterator._Table != this || iterator._Current >= _Entries.size()) {
    return nullptr;
  }
  return _Entries[iterator._Current];
}

int QelHashTable::Size() const { return _Size; }

int QelHashTable::Dimension() const { return _Dimension; }

int QelHashTable::Unused() const { return _Unused; }
