#ifndef PYXIDCARDMODEL_MODEL_PYXIDCARDELEMENT_H_
#define PYXIDCARDMODEL_MODEL_PYXIDCARDELEMENT_H_

#include <PyxIdCardModel/PyxIdCardModelExport.h>
#include <PyxIdCardModel/model/PyxNeverSet.h>
#include <PyxIdCardModel/platform/QelBaseUnknown.h>
#include <PyxIdCardModel/platform/QelComTypes.h>
#include <PyxIdCardModel/platform/QelListValQelUnicodeString.h>
#include <PyxIdCardModel/platform/QelMetaClass.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <cstdio>

// The record of one element of an ID card: the part, or one of its bodies,
// solids, shells, faces or edges.
//
// A passive record: every value is stored as passed and handed back as
// stored. Measures start at -9999.0, colour components at -9999, the position
// at zeros, the visibility flag and the kind code at 0; strings start empty.
//
// Elements are made with new (the framework's allocation, which gives null
// when no memory can be had) and ended with Release(). A constructor throws
// std::bad_alloc when the element's lists cannot be made.
//
// Every operation returns S_OK or E_FAIL and never throws. Accessors succeed,
// except that a null array, row or stream pointer, or memory running out while
// a string is copied, gives E_FAIL with nothing written.
class PYXIDCARDMODEL_API PyxIdCardElement : public QelBaseUnknown {
 public:
  PyxIdCardElement();
  explicit PyxIdCardElement(QelUnicodeString uid);
  ~PyxIdCardElement() override;

  // Class identity.
  static QelMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  static QelBaseUnknown* CreateItself();  // always null
  QelMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* className) const override;

  HRESULT GetVolume(double& volume);
  HRESULT PutVolume(double volume);
  HRESULT GetArea(double& area);
  HRESULT PutArea(double area);
  HRESULT GetLength(double& length);
  HRESULT PutLength(double length);
  // X, Y and Z at indexes 0, 1 and 2.
  HRESULT GetCentroid(double* centroid);
  HRESULT PutCentroid(double* const centroid);
  // Row k (k = 0..3) goes to the three doubles that rows[k] addresses.
  HRESULT GetPosition(double** rows);
  // Four contiguous rows of three doubles.
  HRESULT PutPosition(double (*const rows)[3]);
  HRESULT GetColor(int& red, int& green, int& blue);
  HRESULT PutColor(int red, int green, int blue);
  HRESULT GetVisible(unsigned char& visible);
  HRESULT PutVisible(unsigned char visible);
  HRESULT GetName(QelUnicodeString& name);
  HRESULT PutName(QelUnicodeString name);
  HRESULT GetUID(QelUnicodeString& uid);
  HRESULT PutUID(QelUnicodeString uid);
  HRESULT GetEdgeTypeDesign(QelUnicodeString& design);
  HRESULT PutEdgeTypeDesign(QelUnicodeString design);
  // Any short is kept as it is; 0 to 5 name a kind (TypeOfElement).
  HRESULT GetTypeOfElement(short& code);
  HRESULT PutTypeOfElement(short code);

  // Hands out the element's own children list, not a copy: it changes with
  // the element and lives as long as the element.
  HRESULT GetChildrenList(QelListValQelUnicodeString*& children);
  // Appends a copy; a child already listed is listed again.
  HRESULT PutChildrenList(QelUnicodeString child);
  // Key/value pairs are formed by position: key i belongs with value i.
  HRESULT PutKeyList(QelUnicodeString key);
  HRESULT PutValueList(QelUnicodeString value);
  // Appends a key and its value together: both, or neither when no memory
  // can be had, so that the lists never fall out of step.
  HRESULT PutKeyAndValue(QelUnicodeString key, QelUnicodeString value);

  // S_OK when the children list holds an equal string.
  HRESULT FindChild(QelUnicodeString child);
  // The value of the first pair with this key; E_FAIL, value untouched, when
  // the key is absent or has no value at its position.
  HRESULT GetValue(QelUnicodeString key, QelUnicodeString& value);
  // Writes "\t<key>:<value>\n" for each pair, then "\n". When the key and
  // value lists differ in length nothing is written. S_OK when at least one
  // pair was written and every write succeeded.
  HRESULT FlushKeyAndValueLists(FILE* stream);

  // The UID itself, for the element table's key functions: no copy is made.
  const QelUnicodeString& UID() const { return _UID; }

 private:
  static QelMetaClass* meta_object;  // null until the class is first asked

  QelListValQelUnicodeString* _ChildrenList;
  unsigned char _Visible;
  double _Volume;
  double _Area;
  double _Length;
  double _Centroid[3];
  double _Position[4][3];
  int _Red;
  int _Green;
  int _Blue;
  QelUnicodeString _EdgeTypeDesign;
  QelUnicodeString _UID;
  QelUnicodeString _Name;
  short _TypeOfElement;
  QelListValQelUnicodeString* _KeyList;
  QelListValQelUnicodeString* _ValueList;
};

#endif  // PYXIDCARDMODEL_MODEL_PYXIDCARDELEMENT_H_
