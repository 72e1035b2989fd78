#ifndef PYXIDCARDMODEL_MODEL_QELHASHTABPYXIDCARDELEMENT_H_
#define PYXIDCARDMODEL_MODEL_QELHASHTABPYXIDCARDELEMENT_H_

#include <PyxIdCardModel/PyxIdCardModelExport.h>
#include <PyxIdCardModel/model/PyxIdCardElement.h>
#include <PyxIdCardModel/platform/QelHashCodeIter.h>
#include <PyxIdCardModel/platform/QelHashTable.h>

// A table of ID-card elements: the framework's hash table, typed. It files
// element pointers and never owns them; only ApplyDelete destroys elements.
// The hash and comparison functions receive element pointers (as const
// void*) and decide what the key is.
class PYXIDCARDMODEL_API QelHashTabPyxIdCardElement {
 public:
  QelHashTabPyxIdCardElement(QelHashTable::HashFunction hash,
                             QelHashTable::CompareFunction compare,
                             int dimension);
  // A copy files the very same elements.
  QelHashTabPyxIdCardElement(const QelHashTabPyxIdCardElement& other);
  virtual ~QelHashTabPyxIdCardElement();
  QelHashTabPyxIdCardElement& operator=(
      const QelHashTabPyxIdCardElement& other);

  int operator==(const QelHashTabPyxIdCardElement& other) const;
  int operator!=(const QelHashTabPyxIdCardElement& other) const;

  // 1 when filed, 0 when no memory could be had.
  int Insert(PyxIdCardElement* element);
  // The filed element that compares equal to the given one, or null.
  PyxIdCardElement* Locate(PyxIdCardElement* element) const;
  PyxIdCardElement* Remove(PyxIdCardElement* element);
  void RemoveAll();

  // A walk in filing order: start with first 1 and second 0, call until null.
  PyxIdCardElement* Next(int& first, int& second) const;
  PyxIdCardElement* operator[](const QelHashCodeIter& iterator) const;
  QelHashCodeIter CreateIterator() const;

  int Size() const;
  int Dimension() const;
  int Unused() const;
  // Filed elements beyond the first in each occupied bucket.
  int Collisions() const;

  // Destroys every filed element outright, whatever references are still
  // held on it, then empties the table.
  void ApplyDelete();

 private:
  QelHashTable _Table;
};

#endif  // PYXIDCARDMODEL_MODEL_QELHASHTABPYXIDCARDELEMENT_H_
