/*
 * Wraps one QelHashTable and casts the void pointers it gives back to PyxIdCardElement. The casts
 * hold because Insert is the only way to file a pointer and takes no other type. Collisions and
 * ApplyDelete add logic of their own, built on the table's counters and its walk.
 */
#include <PyxIdCardModel/model/QelHashTabPyxIdCardElement.h>

QelHashTabPyxIdCardElement::QelHashTabPyxIdCardElement(
    QelHashTable::HashFunction hash, QelHashTable::CompareFunction compare,
    int dimension)
    : _Table(hash, compare, dimension) {}

QelHashTabPyxIdCardElement::QelHashTabPyxIdCardElement(
    const QelHashTabPyxIdCardElement& other) = default;

QelHashTabPyxIdCardElement::~QelHashTabPyxIdCardElement() = default;

QelHashTabPyxIdCardElement& QelHashTabPyxIdCardElement::operator=(
    const QelHashTabPyxIdCardElement& other) {
  if (this != &other) _Table = other._Table;
  return *this;
}

int QelHashTabPyxIdCardElement::operator==(
    const QelHashTabPyxIdCardElement& other) const {
  return _Table == other._Table;
}

int QelHashTabPyxIdCardElement::operator!=(
    const QelHashTabPyxIdCardElement& other) const {
  return _Table != other._Table;
}

int QelHashTabPyxIdCardElement::Insert(PyxIdCardElement* element) {
  return _Table.Insert(element);
}

PyxIdCardElement* QelHashTabPyxIdCardElement::Locate(
    PyxIdCardElement* element) const {
  return static_cast<PyxIdCardElement*>(_Table.Locate(element));
}

PyxIdCardElement* QelHashTabPyxIdCardElement::Remove(
    PyxIdCardElement* element) {
  return static_cast<PyxIdCardElement*>(_Table.Remove(element));
}

void QelHashTabPyxIdCardElement::RemoveAll() { _Table.RemoveAll(); }

PyxIdCardElement* QelHashTabPyxIdCardElement::Next(int& first,
                                                   int& second) const {
  return static_cast<PyxIdCardElement*>(_Table.Next(first, second));
}

PyxIdCardElement* QelHashTabPyxIdCardElement::operator[](
    const QelHashCodeIter& iterator) const {
  return static_cast<PyxIdCardElement*>(_Table[iterator]);
}

QelHashCodeIter QelHashTabPyxIdCardElement::CreateIterator() const {
  // The iterator keeps the address of _Table, so it must not outlive this object, and operator[]
  // of a copy gives null for it.
  return QelHashCodeIter(_Table);
}

int QelHashTabPyxIdCardElement::Size() const { return _Table.Size(); }

int QelHashTabPyxIdCardElement::Dimension() const { return _Table.Dimension(); }

int QelHashTabPyxIdCardElement::Unused() const { return _Table.Unused(); }

int QelHashTabPyxIdCardElement::Collisions() const {
  // Dimension less Unused is the number of occupied buckets: 10 elements over 7 buckets with 2
  // unused give 10 + 2 - 7 = 5.
  return Size() + Unused() - Dimension();
}

void QelHashTabPyxIdCardElement::ApplyDelete() {
  int first = 1;
  int second = 0;
  while (PyxIdCardElement* element = Next(first, second)) delete element;
  // The table still files the addresses of the destroyed elements here. RemoveAll drops them
  // without calling the hash or comparison function, which might read them.
  RemoveAll();
}
