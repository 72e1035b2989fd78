#include <PyxIdCardModel/platform/QelHashCodeIter.h>
#include <PyxIdCardModel/platform/QelHashTable.h>

#include <new>
#include <utility>

namespace {

constexpr std::uint32_t kNoEntry = 0xFFFFFFFFU;
constexpr unsigned kFirstShift = 32 - 4;  // 16 chains to start with

}  // namespace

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
    QelHashTable copy(other);
    std::swap(_Hash, copy._Hash);
    std::swap(_Compare, copy._Compare);
    std::swap(_Dimension, copy._Dimension);
    std::swap(_Size, copy._Size);
    std::swap(_Unused, copy._Unused);
    _Entries.swap(copy._Entries);
    _Heads.swap(copy._Heads);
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

std::uint32_t& QelHashTable::ChainHead(std::uint32_t hash) {
  return _Heads[(hash * 0x9E3779B1U) >> _Shift];
}

std::uint32_t QelHashTable::ChainHead(std::uint32_t hash) const {
  if (_Heads.empty()) return kNoEntry;
  return _Heads[(hash * 0x9E3779B1U) >> _Shift];
}

std::uint32_t QelHashTable::FindEntry(const void* item,
                                      std::uint32_t hash) const {
  for (std::uint32_t i = ChainHead(hash); i != kNoEntry; i = _Entries[i].next) {
    const Entry& entry = _Entries[i];
    if (entry.hash == hash && _Compare(item, entry.item) == 0) return i;
  }
  return kNoEntry;
}

void QelHashTable::Relink(Vector<std::uint32_t> heads,
                          unsigned shift) noexcept {
  _Heads.swap(heads);
  _Shift = shift;
  for (std::uint32_t& head : _Heads) head = kNoEntry;
  for (std::uint32_t i = 0; i < _Entries.size(); ++i) {
    Entry& entry = _Entries[i];
    if (entry.item == nullptr) continue;
    std::uint32_t& head = ChainHead(entry.hash);
    entry.next = head;
    head = i;
  }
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
  const std::uint32_t hash = _Hash(item);
  try {
    // Take every piece of memory before changing anything, so that a failure
    // leaves the table as it was.
    if (_Entries.size() >= kNoEntry - 1) return 0;
    if (_Entries.size() == _Entries.capacity()) {
      _Entries.reserve(_Entries.empty() ? 16 : 2 * _Entries.size());
    }
    if (_Entries.size() >= _Heads.size()) {
      const unsigned shift = _Heads.empty() ? kFirstShift : _Shift - 1;
      Relink(Vector<std::uint32_t>(std::size_t{1} << (32 - shift)), shift);
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::uint32_t& head = ChainHead(hash);
  _Entries.push_back(Entry{item, hash, head});
  head = static_cast<std::uint32_t>(_Entries.size() - 1);
  CountIn(hash);
  return 1;
}

void* QelHashTable::Locate(void* item) const {
  const std::uint32_t i = FindEntry(item, _Hash(item));
  return i != kNoEntry ? _Entries[i].item : nullptr;
}

void* QelHashTable::Remove(void* item) {
  const std::uint32_t hash = _Hash(item);
  const std::uint32_t found = FindEntry(item, hash);
  if (found == kNoEntry) return nullptr;
  std::uint32_t* link = &ChainHead(hash);
  while (*link != found) link = &_Entries[*link].next;
  Entry& entry = _Entries[found];
  *link = entry.next;
  void* removed = entry.item;
  entry.item = nullptr;
  CountOut(hash);
  // Removed entries stay in place so that walks keep their order; drop them
  // once they outnumber the items.
  const std::size_t removedCount =
      _Entries.size() - static_cast<std::size_t>(_Size);
  if (removedCount > 64 && removedCount > static_cast<std::size_t>(_Size)) {
    Compact();
  }
  return removed;
}

void QelHashTable::Compact() noexcept {
  std::size_t kept = 0;
  for (const Entry& entry : _Entries) {
    if (entry.item != nullptr) _Entries[kept++] = entry;
  }
  _Entries.resize(kept, Entry{nullptr, 0, kNoEntry});
  Relink(std::move(_Heads), _Shift);
}

void QelHashTable::RemoveAll() {
  Vector<Entry>().swap(_Entries);
  Vector<std::uint32_t>().swap(_Heads);
  _Shift = 32;
  for (std::uint32_t& fill : _BucketFill) fill = 0;
  _Size = 0;
  _Unused = _Dimension;
}

void* QelHashTable::Next(int& pass, int& position) const {
  if (pass != 1 || position < 0) return nullptr;
  while (static_cast<std::size_t>(position) < _Entries.size()) {
    void* item = _Entries[static_cast<std::size_t>(position++)].item;
    if (item != nullptr) return item;
  }
  pass = 0;
  return nullptr;
}

void* QelHashTable::operator[](const QelHashCodeIter& iterator) const {
  if (iterator._Table != this || iterator._Current >= _Entries.size()) {
    return nullptr;
  }
  return _Entries[iterator._Current].item;
}

int QelHashTable::Size() const { return _Size; }

int QelHashTable::Dimension() const { return _Dimension; }

int QelHashTable::Unused() const { return _Unused; }
