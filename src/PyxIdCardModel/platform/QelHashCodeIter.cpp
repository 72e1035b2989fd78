/*
 * Steps through a table's entries in filing order, skipping the nulls that removals leave.
 * _Following runs one ahead of _Current, so table[it] reads the item just returned.
 */
#include <PyxIdCardModel/platform/QelHashCodeIter.h>
#include <PyxIdCardModel/platform/QelHashTable.h>

QelHashCodeIter::QelHashCodeIter(const QelHashTable& table)
    : _Table(&table), _Current(kNone), _Following(0) {}

QelHashCodeIter::~QelHashCodeIter() = default;

void* QelHashCodeIter::operator++(int) {
  const auto& entries = _Table->_Entries;
  while (_Following < entries.size()) {
    const std::size_t index = _Following++;
    if (entries[index] != nullptr) {
      _Current = index;
      return entries[index];
    }
  }
  _Current = kNone;
  return nullptr;
}
