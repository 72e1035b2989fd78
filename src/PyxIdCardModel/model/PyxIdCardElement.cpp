/*
 * Holds the values of one card element and writes its key and value pairs out as text. Scalars,
 * strings and the position live in the object itself, while the children, keys and values live in
 * three lists that share one allocation, made in the constructor and freed in the destructor. Keys
 * and values are tied only by their position, counted from 1, so lookup and printing depend on the
 * two lists growing in step. Failures are reported as E_FAIL: running out of memory while a list
 * grows is caught here, and null arrays, rows and streams are turned away before use.
 */
#include <PyxIdCardModel/internal/BlockWriter.h>
#include <PyxIdCardModel/internal/ClassIdentity.h>
#include <PyxIdCardModel/internal/StringCopy.h>
#include <PyxIdCardModel/model/PyxIdCardElement.h>
#include <PyxIdCardModel/model/PyxNeverSet.h>

#include <new>
#include <type_traits>
#include <utility>

QelMetaClass* PyxIdCardElement::meta_object = nullptr;

namespace {

using List = QelListValQelUnicodeString;

HRESULT AppendTo(List& list, QelUnicodeString item) {
  try {
    list.Append(std::move(item));
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
}

// An element's three lists, made in one piece of the framework's memory:
// one allocation where three would do the same work, for every element and
// every lookup probe.
struct ElementLists {
  // Must stay the first member. The destructor gets back to the whole block from the address of
  // this list, and the assertion below checks the layout but not the order, so a reordering would
  // compile and then free a wrong address.
  List children;
  List keys;
  List values;

  // Declared as a pair so that the block goes back to the allocator it came from.
  static void* operator new(std::size_t bytes) { return QelAllocate(bytes); }
  static void operator delete(void* memory) noexcept { QelDeallocate(memory); }
};
static_assert(std::is_standard_layout<ElementLists>::value,
              "the children list is the start of its ElementLists");

}  // namespace

PyxIdCardElement::PyxIdCardElement() : PyxIdCardElement(QelUnicodeString()) {}

// The list pointers are null only until the body runs. If making the lists throws, the destructor
// does not run, so it never meets those nulls.
PyxIdCardElement::PyxIdCardElement(QelUnicodeString uid)
    : _ChildrenList(nullptr),
      _Visible(0),
      _Volume(kPyxNeverSetMeasure),
      _Area(kPyxNeverSetMeasure),
      _Length(kPyxNeverSetMeasure),
      _Centroid{kPyxNeverSetMeasure, kPyxNeverSetMeasure, kPyxNeverSetMeasure},
      _Position{},
      _Red(kPyxNeverSetColor),
      _Green(kPyxNeverSetColor),
      _Blue(kPyxNeverSetColor),
      _UID(std::move(uid)),
      _TypeOfElement(0),
      _KeyList(nullptr),
      _ValueList(nullptr) {
  ElementLists* lists = new ElementLists;
  _ChildrenList = &lists->children;
  _KeyList = &lists->keys;
  _ValueList = &lists->values;
}

// The lists are emptied while their block still exists. The single delete then ends all three, so
// no list may be deleted by itself.
PyxIdCardElement::~PyxIdCardElement() {
  _ChildrenList->RemoveAll(QelCollec::ReleaseMemory);
  _KeyList->RemoveAll(QelCollec::ReleaseMemory);
  _ValueList->RemoveAll(QelCollec::ReleaseMemory);
  delete reinterpret_cast<ElementLists*>(_ChildrenList);
}

// The other identity methods come through here instead of reading meta_object, which may still be
// null.
QelMetaClass* PyxIdCardElement::MetaObject() {
  return RetrieveClassMetaObject(meta_object, "PyxIdCardElement", "Qelnull",
                                 sizeof(PyxIdCardElement));
}

const GUID& PyxIdCardElement::ClassId() { return MetaObject()->ClassId(); }

const char* PyxIdCardElement::ClassName() { return MetaObject()->ClassName(); }

QelBaseUnknown* PyxIdCardElement::CreateItself() { return nullptr; }

QelMetaClass* PyxIdCardElement::GetMetaObject() const { return MetaObject(); }

const char* PyxIdCardElement::IsA() const { return ClassName(); }

int PyxIdCardElement::IsAKindOf(const char* className) const {
  return MetaObject()->IsAKindOf(className);
}

// S_OK does not mean that a volume was ever put: an element without one gives -9999.0. The same
// goes for area, length, centroid and colour.
HRESULT PyxIdCardElement::GetVolume(double& volume) {
  volume = _Volume;
  return S_OK;
}

HRESULT PyxIdCardElement::PutVolume(double volume) {
  _Volume = volume;
  return S_OK;
}

HRESULT PyxIdCardElement::GetArea(double& area) {
  area = _Area;
  return S_OK;
}

HRESULT PyxIdCardElement::PutArea(double area) {
  _Area = area;
  return S_OK;
}

HRESULT PyxIdCardElement::GetLength(double& length) {
  length = _Length;
  return S_OK;
}

HRESULT PyxIdCardElement::PutLength(double length) {
  _Length = length;
  return S_OK;
}

HRESULT PyxIdCardElement::GetCentroid(double* centroid) {
  if (centroid == nullptr) return E_FAIL;
  for (int i = 0; i < 3; ++i) centroid[i] = _Centroid[i];
  return S_OK;
}

HRESULT PyxIdCardElement::PutCentroid(double* const centroid) {
  if (centroid == nullptr) return E_FAIL;
  for (int i = 0; i < 3; ++i) _Centroid[i] = centroid[i];
  return S_OK;
}

HRESULT PyxIdCardElement::GetPosition(double** rows) {
  if (rows == nullptr) return E_FAIL;
  // All four rows are checked before the first write, so a null rows[2] leaves rows 0 and 1
  // unchanged too.
  for (int row = 0; row < 4; ++row) {
    if (rows[row] == nullptr) return E_FAIL;
  }
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      rows[row][column] = _Position[row][column];
    }
  }
  return S_OK;
}

HRESULT PyxIdCardElement::PutPosition(double (*const rows)[3]) {
  if (rows == nullptr) return E_FAIL;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      _Position[row][column] = rows[row][column];
    }
  }
  return S_OK;
}

HRESULT PyxIdCardElement::GetColor(int& red, int& green, int& blue) {
  red = _Red;
  green = _Green;
  blue = _Blue;
  return S_OK;
}

HRESULT PyxIdCardElement::PutColor(int red, int green, int blue) {
  _Red = red;
  _Green = green;
  _Blue = blue;
  return S_OK;
}

HRESULT PyxIdCardElement::GetVisible(unsigned char& visible) {
  visible = _Visible;
  return S_OK;
}

HRESULT PyxIdCardElement::PutVisible(unsigned char visible) {
  _Visible = visible;
  return S_OK;
}

HRESULT PyxIdCardElement::GetName(QelUnicodeString& name) {
  return CopyString(_Name, name);
}

HRESULT PyxIdCardElement::PutName(QelUnicodeString name) {
  _Name = std::move(name);
  return S_OK;
}

HRESULT PyxIdCardElement::GetUID(QelUnicodeString& uid) {
  return CopyString(_UID, uid);
}

// The element table's key functions read this string through UID(), so a new UID changes the
// element's key, and no table is told of it here.
HRESULT PyxIdCardElement::PutUID(QelUnicodeString uid) {
  _UID = std::move(uid);
  return S_OK;
}

HRESULT PyxIdCardElement::GetEdgeTypeDesign(QelUnicodeString& design) {
  return CopyString(_EdgeTypeDesign, design);
}

HRESULT PyxIdCardElement::PutEdgeTypeDesign(QelUnicodeString design) {
  _EdgeTypeDesign = std::move(design);
  return S_OK;
}

HRESULT PyxIdCardElement::GetTypeOfElement(short& code) {
  code = _TypeOfElement;
  return S_OK;
}

HRESULT PyxIdCardElement::PutTypeOfElement(short code) {
  _TypeOfElement = code;
  return S_OK;
}

HRESULT PyxIdCardElement::GetChildrenList(
    QelListValQelUnicodeString*& children) {
  children = _ChildrenList;
  return S_OK;
}

HRESULT PyxIdCardElement::PutChildrenList(QelUnicodeString child) {
  return AppendTo(*_ChildrenList, std::move(child));
}

// Needs a matching PutValueList call. With three keys and two values, GetValue fails for the third
// key and FlushKeyAndValueLists writes nothing.
HRESULT PyxIdCardElement::PutKeyList(QelUnicodeString key) {
  return AppendTo(*_KeyList, std::move(key));
}

HRESULT PyxIdCardElement::PutValueList(QelUnicodeString value) {
  return AppendTo(*_ValueList, std::move(value));
}

HRESULT PyxIdCardElement::PutKeyAndValue(QelUnicodeString key,
                                         QelUnicodeString value) {
  try {
    // Room is made in both lists before either grows. If the second Reserve fails, neither list
    // has gained an entry, and the appends below already have their space.
    _KeyList->Reserve(_KeyList->Size() + 1);
    _ValueList->Reserve(_ValueList->Size() + 1);
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  _KeyList->Append(std::move(key));
  _ValueList->Append(std::move(value));
  return S_OK;
}

HRESULT PyxIdCardElement::FindChild(QelUnicodeString child) {
  return _ChildrenList->Locate(child, 1) >= 1 ? S_OK : E_FAIL;
}

HRESULT PyxIdCardElement::GetValue(QelUnicodeString key,
                                   QelUnicodeString& value) {
  const int position = _KeyList->Locate(key, 1);
  // With keys a, b, c and values 1, 2, key b is at position 2 and gives 2, while c is at position
  // 3, past the last value, and fails.
  if (position == 0 || _ValueList->Size() < position) return E_FAIL;
  return CopyString((*_ValueList)[position], value);
}

HRESULT PyxIdCardElement::FlushKeyAndValueLists(FILE* stream) {
  if (stream == nullptr) return E_FAIL;
  const int pairs = _KeyList->Size();
  if (pairs != _ValueList->Size()) return E_FAIL;
  // This writer is separate from any the caller has on the same stream, so the caller must flush
  // its own first, as CreateIdCard does, to keep the text in order.
  BlockWriter out(stream);
  for (int i = 1; i <= pairs; ++i) {
    out.Write("\t", (*_KeyList)[i].ConvertToChar(), ":",
              (*_ValueList)[i].ConvertToChar(), "\n");
  }
  out.Write("\n");
  // Flushed before the count is tested, so an element without pairs still gets its blank line
  // although the result is E_FAIL.
  const bool written = out.Flush();
  return pairs >= 1 && written ? S_OK : E_FAIL;
}
