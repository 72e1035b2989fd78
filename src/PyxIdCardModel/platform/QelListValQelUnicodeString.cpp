/*
 * Keeps strings by value in a vector and counts positions from 1, which leaves 0 free for Locate
 * to mean not found. Each access subtracts 1 to reach the vector's own index. Storage grows by
 * doubling and is kept or given back by RemoveAll as the caller asks.
 */
#include <PyxIdCardModel/platform/QelListValQelUnicodeString.h>

#include <utility>

QelListValQelUnicodeString::QelListValQelUnicodeString() noexcept = default;

QelListValQelUnicodeString::QelListValQelUnicodeString(
    const QelListValQelUnicodeString& other) = default;

QelListValQelUnicodeString::~QelListValQelUnicodeString() = default;

QelListValQelUnicodeString& QelListValQelUnicodeString::operator=(
    const QelListValQelUnicodeString& other) {
  // The copy is made before anything changes, so a failed allocation leaves this list as it was;
  // the temporary then takes the old items away.
  if (this != &other) QelListValQelUnicodeString(other).Swap(*this);
  return *this;
}

void QelListValQelUnicodeString::Append(const QelUnicodeString& item) {
  _Items.push_back(item);
}

void QelListValQelUnicodeString::Append(QelUnicodeString&& item) {
  _Items.push_back(std::move(item));
}

void QelListValQelUnicodeString::Reserve(int capacity) {
  const std::size_t wanted =
      capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
  if (wanted <= _Items.capacity()) return;
  // Grow by doubling, as appends do, so that reserving one more each time
  // stays linear; a first reservation takes room for a few items at once.
  constexpr std::size_t kFirstCapacity = 4;
  std::size_t grown = 2 * _Items.capacity();
  if (grown < kFirstCapacity) grown = kFirstCapacity;
  // A first Reserve(1) asks for 4; from capacity 4, Reserve(5) asks for 8 and Reserve(20) for 20.
  _Items.reserve(wanted > grown ? wanted : grown);
}

int QelListValQelUnicodeString::Size() const {
  return static_cast<int>(_Items.size());
}

QelUnicodeString& QelListValQelUnicodeString::operator[](int position) {
  // The position must lie between 1 and Size(); the caller has to see to that.
  return _Items[static_cast<std::size_t>(position - 1)];
}

const QelUnicodeString& QelListValQelUnicodeString::operator[](
    int position) const {
  return _Items[static_cast<std::size_t>(position - 1)];
}

int QelListValQelUnicodeString::Locate(const QelUnicodeString& item,
                                       int from) const {
  const int size = Size();
  // A start below 1 counts as 1, and one past the end gives 0. Passing the last match plus 1 finds
  // the next.
  for (int position = from < 1 ? 1 : from; position <= size; ++position) {
    if (!(_Items[static_cast<std::size_t>(position - 1)] != item)) {
      return position;
    }
  }
  return 0;
}

void QelListValQelUnicodeString::RemoveAll(QelCollec::MemoryHandling memory) {
  if (memory == QelCollec::ReleaseMemory) {
    // Only the swap gives the capacity back; clear destroys the strings but keeps the vector's
    // room.
    decltype(_Items)().swap(_Items);
  } else {
    _Items.clear();
  }
}

void QelListValQelUnicodeString::Swap(
    QelListValQelUnicodeString& other) noexcept {
  _Items.swap(other._Items);
}

// Throws std::bad_alloc when memory runs out, unlike QelBaseUnknown's operator new, which returns
// null.
void* QelListValQelUnicodeString::operator new(std::size_t bytes) {
  return QelAllocate(bytes);
}

void QelListValQelUnicodeString::operator delete(void* memory) noexcept {
  QelDeallocate(memory);
}
