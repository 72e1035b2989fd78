#ifndef PYXIDCARDMODEL_MANAGER_PYXIDCARDMANAGER_H_
#define PYXIDCARDMODEL_MANAGER_PYXIDCARDMANAGER_H_

#include <PyxIdCardModel/PyxIdCardModelExport.h>
#include <PyxIdCardModel/model/PyxIdCardElement.h>
#include <PyxIdCardModel/model/QelHashTabPyxIdCardElement.h>
#include <PyxIdCardModel/model/TypeOfElement.h>
#include <PyxIdCardModel/platform/QelAllocator.h>
#include <PyxIdCardModel/platform/QelComTypes.h>
#include <PyxIdCardModel/platform/QelListValQelUnicodeString.h>
#include <PyxIdCardModel/platform/QelMetaClass.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <vector>

// The process-wide keeper of one ID card.
//
// A client gets the manager with GetInstance(owner), sets the root name and
// UID, then for each element: Create_element (a fresh element becomes the
// current element), the PutToCurrent... setters, and AddCurrentInElementList,
// which files the element under its UID. Filed elements are then read and
// changed by UID, and the reports write the card out. DeleteInstance(owner)
// ends the manager and every element it made.
//
// Every operation returns S_OK or E_FAIL and never throws, except GetInstance,
// which lets std::bad_alloc through when the manager cannot be made. Outputs
// are written only on success. The library is not thread-safe: callers make
// one call at a time.
class PYXIDCARDMODEL_API PyxIdCardManager {
 public:
  // The one instance, made on the first call for this owner; later calls
  // return it whatever their owner. Never null.
  static PyxIdCardManager* GetInstance(void* owner);
  // Ends the instance, only when owner is the handle that made it.
  static void DeleteInstance(void* owner);

  // Class identity.
  static QelMetaClass* MetaObject();
  static const GUID& ClassId();
  static const char* ClassName();
  static QelBaseUnknown* CreateItself();  // always null
  virtual QelMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* className) const;

  // --- Building the card ---

  // A fresh element with every default becomes the current element. The
  // previous one stays reachable by its UID if it was ever filed.
  HRESULT Create_element();
  // Files the current element under its UID; E_FAIL when there is none or a
  // filed element already has that UID. It stays current.
  HRESULT AddCurrentInElementList();
  // Unfiles every element; the elements and the current element remain.
  HRESULT ClearElementList();
  // Gives the current element the root UID (not re-filing a filed element).
  HRESULT CurrentElementIsRoot();
  // The filed element with this UID, or null and E_FAIL. The pointer is
  // borrowed and stays valid until DeleteInstance.
  HRESULT Find_element(QelUnicodeString uid, PyxIdCardElement*& element);

  HRESULT GetRootName(QelUnicodeString& name);
  HRESULT GetRootUID(QelUnicodeString& uid);
  HRESULT PutToRootName(QelUnicodeString name);
  HRESULT PutToRootUID(QelUnicodeString uid);

  // --- Kinds: TypeOfElement, the element's short code and the kind name ---

  // "PART", "BODY", "SOLID", "SHELL", "FACE" or "EDGE" for codes 0 to 5.
  HRESULT ConvertShortToQelUnicodeString(short code, QelUnicodeString& name);
  HRESULT ConvertShortToTypeOfElement(short code, TypeOfElement& kind);
  // Note the order: output first.
  HRESULT ConvertTypeOfElementToShort(short& code, TypeOfElement kind);

  // --- Properties of a filed element, by UID ---
  //
  // E_FAIL, with nothing written or stored, when no filed element has the
  // UID or an array, row or list pointer is null. A kind outside 0..5 is
  // stored as InvalidTypeCode; reading a code without a kind leaves the
  // caller's kind as it was.

  HRESULT GetVolume(QelUnicodeString uid, double& volume);
  HRESULT GetArea(QelUnicodeString uid, double& area);
  HRESULT GetLength(QelUnicodeString uid, double& length);
  HRESULT GetCentroid(QelUnicodeString uid, double* centroid);
  HRESULT GetPosition(QelUnicodeString uid, double** rows);
  HRESULT GetColor(QelUnicodeString uid, int& red, int& green, int& blue);
  HRESULT GetVisible(QelUnicodeString uid, unsigned char& visible);
  HRESULT GetName(QelUnicodeString uid, QelUnicodeString& name);
  HRESULT GetEdgeTypeDesign(QelUnicodeString uid, QelUnicodeString& design);
  HRESULT GetTypeOfElement(QelUnicodeString uid, TypeOfElement& kind);
  // The value of the first pair with this key.
  HRESULT GetValue(QelUnicodeString uid, QelUnicodeString key,
                   QelUnicodeString& value);
  // Replaces the content of the caller's list with copies of the children.
  HRESULT GetChildrenList(QelUnicodeString uid,
                          QelListValQelUnicodeString* children);
  HRESULT PutVolume(QelUnicodeString uid, double volume);
  HRESULT PutArea(QelUnicodeString uid, double area);
  HRESULT PutLength(QelUnicodeString uid, double length);
  HRESULT PutCentroid(QelUnicodeString uid, double* const centroid);
  HRESULT PutPosition(QelUnicodeString uid, double (*const rows)[3]);
  HRESULT PutColor(QelUnicodeString uid, int red, int green, int blue);
  HRESULT PutVisible(QelUnicodeString uid, unsigned char visible);
  HRESULT PutName(QelUnicodeString uid, QelUnicodeString name);
  // Renames the element without re-filing it: the old UID no longer finds it.
  HRESULT PutUID(QelUnicodeString uid, QelUnicodeString newUid);
  HRESULT PutEdgeTypeDesign(QelUnicodeString uid, QelUnicodeString design);
  HRESULT PutTypeOfElement(QelUnicodeString uid, TypeOfElement kind);
  // Appends a key/value pair; a key given again adds a second pair.
  HRESULT PutValue(QelUnicodeString uid, QelUnicodeString key,
                   QelUnicodeString value);
  HRESULT PutChildrenList(QelUnicodeString uid, QelUnicodeString child);

  // Volume, area, length, centroid, visibility, colour, name and kind name
  // of a filed element in one lookup.
  HRESULT GetPropertiesOfElemInElementList(
      QelUnicodeString uid, double& volume, double& area, double& length,
      double* centroid, unsigned char& visible, int& red, int& green, int& blue,
      QelUnicodeString& name, QelUnicodeString& kindName);

  // --- Properties of the current element, filed or not ---
  //
  // E_FAIL, with nothing written or stored, when there is no current element
  // or an array, row or list pointer is null.

  HRESULT GetCurrentVolume(double& volume);
  HRESULT GetCurrentArea(double& area);
  HRESULT GetCurrentLength(double& length);
  HRESULT GetCurrentCentroid(double* centroid);
  HRESULT GetCurrentPosition(double** rows);
  HRESULT GetCurrentColor(int& red, int& green, int& blue);
  HRESULT GetCurrentVisible(unsigned char& visible);
  HRESULT GetCurrentName(QelUnicodeString& name);
  HRESULT GetCurrentUID(QelUnicodeString& uid);
  HRESULT GetCurrentEdgeTypeDesign(QelUnicodeString& design);
  HRESULT GetCurrentTypeOfElement(TypeOfElement& kind);
  HRESULT GetCurrentValue(QelUnicodeString key, QelUnicodeString& value);
  HRESULT GetCurrentChildrenList(QelListValQelUnicodeString* children);
  HRESULT PutToCurrentVolume(double volume);
  HRESULT PutToCurrentArea(double area);
  HRESULT PutToCurrentLength(double length);
  HRESULT PutToCurrentCentroid(double* const centroid);
  HRESULT PutToCurrentPosition(double (*const rows)[3]);
  HRESULT PutToCurrentColor(int red, int green, int blue);
  HRESULT PutToCurrentVisible(unsigned char visible);
  HRESULT PutToCurrentName(QelUnicodeString name);
  HRESULT PutToCurrentUID(QelUnicodeString uid);
  HRESULT PutToCurrentEdgeTypeDesign(QelUnicodeString design);
  HRESULT PutToCurrentTypeOfElement(TypeOfElement kind);
  HRESULT PutToCurrentValue(QelUnicodeString key, QelUnicodeString value);
  HRESULT PutToCurrentChildrenList(QelUnicodeString child);

  // --- Reports ---
  //
  // Report files are "IdCard_" + name + ".txt" in the current directory,
  // written in text mode and closed before the call returns. A name holding
  // / \ : < > " | ? * or a control character (in its 8-bit form) is refused
  // with E_FAIL and no file is touched. A failed write or close gives E_FAIL.

  // The ID-card report, named after the root: banner, root line, then each
  // filed element's number, UID and key/value block in filing order. S_OK
  // when at least one element was written.
  HRESULT CreateIdCard();
  // The current element's key/value block, in a report named after its
  // "Name" pair. E_FAIL when there is no current element.
  HRESULT CreateIdCardForCurrent();
  // Name, area and centroid of each filed element, into the root's report
  // file. S_OK when at least one element was written.
  HRESULT FlushAllElementsAreaAndCentroid();
  // One line of scalar properties per filed element on standard output.
  // S_OK when at least one line was printed.
  HRESULT FlushAllElements();

 private:
  explicit PyxIdCardManager(void* owner);
  virtual ~PyxIdCardManager();
  PyxIdCardManager(const PyxIdCardManager&) = delete;
  PyxIdCardManager& operator=(const PyxIdCardManager&) = delete;

  void ForgetCurrentElement();

  QelHashTabPyxIdCardElement* _ElementList;
  PyxIdCardElement* _CurrentElement;
  QelUnicodeString _RootUID;
  QelUnicodeString _RootName;
  // Every element that was ever filed: the manager releases each once when
  // it ends, as callers may still hold pointers from Find_element.
  std::vector<PyxIdCardElement*, QelAllocator<PyxIdCardElement*>>
      _FiledElements;
  bool _CurrentWasFiled;
  // The element that lookups compare by UID, never filed: made by the first
  // lookup and kept, so that later lookups allocate nothing.
  PyxIdCardElement* _Probe;

  static PyxIdCardManager* _Instance;
  static void* _OwnerID;
  static QelMetaClass* meta_object;
};

// The module's identification entry point: returns 1.
extern "C" PYXIDCARDMODEL_API int KORVANE_ZETH2_INTERNAL_PyxIdCardModel();

#endif  // PYXIDCARDMODEL_MANAGER_PYXIDCARDMANAGER_H_
