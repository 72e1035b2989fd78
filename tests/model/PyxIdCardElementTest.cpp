/*
 * Checks a single element through its public calls: defaults after construction, values stored and
 * read back, the key and value block written to a C stream, class metadata, and behaviour when an
 * allocation fails. Results come back through out-parameters while the HRESULT tells success, so
 * many checks preset an output to a value that the call must either replace or leave alone.
 * Elements are held by a smart pointer that gives their reference back when the test ends.
 * Allocation failures are armed through static calls that act on all later allocations, so they
 * are armed just before the call under test and disarmed right after it.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/model/PyxIdCardElement.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/CapturedStream.h"

namespace {

// Elements are reference counted and ended with Release, never deleted.
struct ElementDeleter {
  // A new object starts with one reference, so this one Release destroys the element unless
  // something else still holds it. A unique_ptr doesn't run its deleter for a null pointer.
  void operator()(PyxIdCardElement* e) const { e->Release(); }
};
using ElementPtr = std::unique_ptr<PyxIdCardElement, ElementDeleter>;

ElementPtr MakeElement() { return ElementPtr(new PyxIdCardElement); }

std::string Str(const QelUnicodeString& s) { return s.ConvertToChar(); }

// Returns the text and passes the HRESULT out separately, because a failing call may still write:
// with no pairs the result is E_FAIL and the text is a single newline.
std::string BlockOf(PyxIdCardElement& e, HRESULT* result) {
  CapturedStream stream;
  *result = e.FlushKeyAndValueLists(stream.file());
  return stream.Contents();
}

// Shared by both constructor tests. It leaves the UID to the caller, since that is the one
// property in which the two constructors differ.
void ExpectDefaults(PyxIdCardElement& e) {
  // The zeros differ from the expected -9999, so a getter that returned S_OK without writing would
  // be caught.
  double volume = 0, area = 0, length = 0, centroid[3] = {};
  EXPECT_EQ(e.GetVolume(volume), S_OK);
  EXPECT_EQ(e.GetArea(area), S_OK);
  EXPECT_EQ(e.GetLength(length), S_OK);
  EXPECT_EQ(e.GetCentroid(centroid), S_OK);
  EXPECT_EQ(volume, -9999.0);
  EXPECT_EQ(area, -9999.0);
  EXPECT_EQ(length, -9999.0);
  for (double c : centroid) EXPECT_EQ(c, -9999.0);
  int red = 0, green = 0, blue = 0;
  EXPECT_EQ(e.GetColor(red, green, blue), S_OK);
  EXPECT_EQ(red, -9999);
  EXPECT_EQ(green, -9999);
  EXPECT_EQ(blue, -9999);
  double rows[4][3];
  double* rowPointers[4] = {rows[0], rows[1], rows[2], rows[3]};
  // Filled with ones because the default position is all zeros; otherwise untouched rows could
  // pass for written ones.
  for (auto& row : rows) row[0] = row[1] = row[2] = 1.0;
  EXPECT_EQ(e.GetPosition(rowPointers), S_OK);
  for (auto& row : rows) {
    for (double v : row) EXPECT_EQ(v, 0.0);
  }
  unsigned char visible = 9;
  short code = 9;
  EXPECT_EQ(e.GetVisible(visible), S_OK);
  EXPECT_EQ(e.GetTypeOfElement(code), S_OK);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(code, 0);
  QelUnicodeString name("x"), design("x");
  EXPECT_EQ(e.GetName(name), S_OK);
  EXPECT_EQ(e.GetEdgeTypeDesign(design), S_OK);
  EXPECT_EQ(Str(name), "");
  EXPECT_EQ(Str(design), "");
  EXPECT_EQ(e.FindChild("anything"), E_FAIL);
  // A failed lookup has to leave the caller's string alone, unlike GetName, which replaces "x"
  // with the empty default.
  QelUnicodeString value("untouched");
  EXPECT_EQ(e.GetValue("Name", value), E_FAIL);
  EXPECT_EQ(Str(value), "untouched");
}

TEST(PyxIdCardElement, DefaultConstructorGivesEveryDefault) {
  ElementPtr e = MakeElement();
  ExpectDefaults(*e);
  QelUnicodeString uid("x");
  EXPECT_EQ(e->GetUID(uid), S_OK);
  EXPECT_EQ(Str(uid), "");
}

TEST(PyxIdCardElement, UidConstructorSetsOnlyTheUid) {
  ElementPtr e(new PyxIdCardElement(QelUnicodeString("FACE-17")));
  ExpectDefaults(*e);
  QelUnicodeString uid;
  e->GetUID(uid);
  EXPECT_EQ(Str(uid), "FACE-17");
}

// The setters neither clamp nor reject: a negative area, a colour of 300 or -1 and a visibility of
// 2 all come back as given.
TEST(PyxIdCardElement, AccessorsStoreValuesUnchanged) {
  ElementPtr e = MakeElement();
  EXPECT_EQ(e->PutVolume(1.5), S_OK);
  EXPECT_EQ(e->PutArea(-2.5), S_OK);
  EXPECT_EQ(e->PutLength(0.0), S_OK);
  double centroidIn[3] = {1, 2, 3};
  EXPECT_EQ(e->PutCentroid(centroidIn), S_OK);
  double positionIn[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
  EXPECT_EQ(e->PutPosition(positionIn), S_OK);
  EXPECT_EQ(e->PutColor(300, -1, 7), S_OK);
  EXPECT_EQ(e->PutVisible(2), S_OK);
  EXPECT_EQ(e->PutTypeOfElement(7), S_OK);
  EXPECT_EQ(e->PutName("Bracket"), S_OK);
  EXPECT_EQ(e->PutUID("PART-1"), S_OK);
  EXPECT_EQ(e->PutEdgeTypeDesign("dashed"), S_OK);

  double volume, area, length, centroid[3];
  e->GetVolume(volume);
  e->GetArea(area);
  e->GetLength(length);
  e->GetCentroid(centroid);
  EXPECT_EQ(volume, 1.5);
  EXPECT_EQ(area, -2.5);
  EXPECT_EQ(length, 0.0);
  EXPECT_EQ(centroid[0], 1);
  EXPECT_EQ(centroid[1], 2);
  EXPECT_EQ(centroid[2], 3);
  // Rows come back through separate row pointers, in any memory order.
  double row0[3], row1[3], row2[3], row3[3];
  // Matrix row 0 (1, 2, 3) lands in row3 and row 2 (7, 8, 9) in row0. A getter that treated
  // rows[0] as the start of twelve adjacent doubles would fail here.
  double* rows[4] = {row3, row1, row0, row2};
  e->GetPosition(rows);
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rows[k][j], positionIn[k][j]);
  }
  int red, green, blue;
  e->GetColor(red, green, blue);
  EXPECT_EQ(red, 300);
  EXPECT_EQ(green, -1);
  EXPECT_EQ(blue, 7);
  unsigned char visible;
  short code;
  e->GetVisible(visible);
  e->GetTypeOfElement(code);
  EXPECT_EQ(visible, 2);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(e->PutTypeOfElement(-9), S_OK);
  e->GetTypeOfElement(code);
  EXPECT_EQ(code, -9);
  QelUnicodeString name, uid, design;
  e->GetName(name);
  e->GetUID(uid);
  e->GetEdgeTypeDesign(design);
  EXPECT_EQ(Str(name), "Bracket");
  EXPECT_EQ(Str(uid), "PART-1");
  EXPECT_EQ(Str(design), "dashed");
}

// Changing the string passed in, or the one handed out, must not reach the stored name.
TEST(PyxIdCardElement, StringsAreCopiedBothWays) {
  ElementPtr e = MakeElement();
  QelUnicodeString name("Bracket");
  e->PutName(name);
  name = "Changed";
  QelUnicodeString out;
  e->GetName(out);
  EXPECT_EQ(Str(out), "Bracket");
  out = "Changed too";
  QelUnicodeString again;
  e->GetName(again);
  EXPECT_EQ(Str(again), "Bracket");
}

TEST(PyxIdCardElement, NullPointersFailAndWriteNothing) {
  ElementPtr e = MakeElement();
  EXPECT_EQ(e->GetCentroid(nullptr), E_FAIL);
  EXPECT_EQ(e->PutCentroid(nullptr), E_FAIL);
  EXPECT_EQ(e->GetPosition(nullptr), E_FAIL);
  EXPECT_EQ(e->PutPosition(nullptr), E_FAIL);
  EXPECT_EQ(e->FlushKeyAndValueLists(nullptr), E_FAIL);
  double row0[3] = {5, 5, 5}, row1[3] = {5, 5, 5};
  // The null comes third, after two usable rows. A getter that copied row by row until it met the
  // null would already have overwritten the fives, so the pointers have to be checked before the
  // first write.
  double* partial[4] = {row0, row1, nullptr, row0};
  EXPECT_EQ(e->GetPosition(partial), E_FAIL);
  EXPECT_EQ(row0[0], 5);
  EXPECT_EQ(row1[2], 5);
}

// GetChildrenList hands out the element's own list, which the caller must not free. The pointer
// taken while the list is empty therefore sees later additions, and an Append through it is
// visible to FindChild. Duplicates are kept, so adding FACE-1 twice gives a size of 2.
TEST(PyxIdCardElement, ChildrenListIsSharedNotCopied) {
  ElementPtr e = MakeElement();
  QelListValQelUnicodeString* children = nullptr;
  EXPECT_EQ(e->GetChildrenList(children), S_OK);
  ASSERT_NE(children, nullptr);
  EXPECT_EQ(children->Size(), 0);
  e->PutChildrenList("FACE-1");
  e->PutChildrenList("FACE-1");
  EXPECT_EQ(children->Size(), 2);
  EXPECT_EQ(e->FindChild("FACE-1"), S_OK);
  EXPECT_EQ(e->FindChild("FACE-2"), E_FAIL);
  children->Append("FACE-2");
  EXPECT_EQ(e->FindChild("FACE-2"), S_OK);
}

// One run of the block test: the keys and values to store, then the exact text and HRESULT
// expected.
struct BlockCase {
  const char* name;
  std::vector<const char*> keys;
  std::vector<const char*> values;
  const char* block;
  HRESULT result;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// BlockCase. It makes failure messages show the case name instead of the raw bytes of the struct.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class KeyValueBlock : public ::testing::TestWithParam<BlockCase> {};

// Puts in all keys before the first value, so pairs are formed by position in the two lists and
// not by the order of the calls.
TEST_P(KeyValueBlock, IsWrittenByteForByte) {
  const BlockCase& c = GetParam();
  ElementPtr e = MakeElement();
  for (const char* key : c.keys) e->PutKeyList(key);
  for (const char* value : c.values) e->PutValueList(value);
  HRESULT result = S_OK;
  EXPECT_EQ(BlockOf(*e, &result), c.block);
  EXPECT_EQ(result, c.result);
}

// A pair is written as tab, key, colon, value and newline, and one more newline ends the block.
// Without pairs only that last newline appears, with E_FAIL, while lists of unequal length write
// nothing at all. In WrittenAsIs the colon and tab inside the texts are not escaped, and the UTF-8
// bytes C3 A9 come out as the single Latin-1 byte E9.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueBlock,
    ::testing::Values(
        BlockCase{"NoPairs", {}, {}, "\n", E_FAIL},
        BlockCase{"TwoPairs", {"a", "b"}, {"1", "2"}, "\ta:1\n\tb:2\n\n", S_OK},
        BlockCase{"UnequalLists", {"a", "b"}, {"1"}, "", E_FAIL},
        BlockCase{
            "RepeatedKey", {"k", "k"}, {"1", "2"}, "\tk:1\n\tk:2\n\n", S_OK},
        BlockCase{"WrittenAsIs",
                  {"Name: x"},
                  {"a\tb\xC3\xA9"},
                  "\tName: x:a\tb\xE9\n\n",
                  S_OK}),
    [](const ::testing::TestParamInfo<BlockCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
      // within the suite.
      return std::string(info.param.name);
    });

// Writing doesn't use up the pairs, so two calls on one stream give the same block twice.
TEST(PyxIdCardElement, BlockIsWrittenAgainOnEachCall) {
  ElementPtr e = MakeElement();
  e->PutKeyList("a");
  e->PutValueList("1");
  CapturedStream stream;
  EXPECT_EQ(e->FlushKeyAndValueLists(stream.file()), S_OK);
  EXPECT_EQ(e->FlushKeyAndValueLists(stream.file()), S_OK);
  EXPECT_EQ(stream.Contents(), "\ta:1\n\n\ta:1\n\n");
}

// The keys end up as k, k, lonely and the values as 1, 2. Looking up k stops at the first pair and
// gives 1; lonely stands third, where there is no value, so the lookup fails and the output keeps
// its text.
TEST(PyxIdCardElement, GetValueTakesTheFirstPairWithAValue) {
  ElementPtr e = MakeElement();
  e->PutKeyList("k");
  e->PutValueList("1");
  e->PutKeyList("k");
  e->PutValueList("2");
  e->PutKeyList("lonely");
  QelUnicodeString value("untouched");
  EXPECT_EQ(e->GetValue("k", value), S_OK);
  EXPECT_EQ(Str(value), "1");
  value = "untouched";
  EXPECT_EQ(e->GetValue("lonely", value), E_FAIL);
  EXPECT_EQ(Str(value), "untouched");
}

TEST(PyxIdCardElement, AnswersItsClassIdentity) {
  ElementPtr e = MakeElement();
  EXPECT_STREQ(PyxIdCardElement::ClassName(), "PyxIdCardElement");
  EXPECT_STREQ(e->IsA(), "PyxIdCardElement");
  EXPECT_EQ(e->GetMetaObject(), PyxIdCardElement::MetaObject());
  // Compares addresses, not contents: both calls must refer to the same identifier object.
  EXPECT_EQ(&PyxIdCardElement::ClassId(),
            &PyxIdCardElement::MetaObject()->ClassId());
  EXPECT_NE(e->IsAKindOf("PyxIdCardElement"), 0);
  EXPECT_NE(e->IsAKindOf("QelBaseUnknown"), 0);
  EXPECT_EQ(e->IsAKindOf("PyxIdCardManager"), 0);
  // The class can't be created through its metadata, so the result is null even when memory is
  // available.
  EXPECT_EQ(PyxIdCardElement::CreateItself(), nullptr);
  QelMetaClass* meta = PyxIdCardElement::MetaObject();
  EXPECT_EQ(meta->BaseMetaObject(), QelBaseUnknown::MetaObject());
  EXPECT_STREQ(meta->SecondName(), "Qelnull");
  EXPECT_STREQ(meta->ComponentName(), "Velmora");
  EXPECT_EQ(meta->TypeOfClass(), 1);
  EXPECT_EQ(meta->InstanceSize(), static_cast<long>(sizeof(PyxIdCardElement)));
}

// The expression gives null instead of throwing, and C++ then skips the constructor. Code that
// creates elements has to test the pointer.
TEST(PyxIdCardElement, NoMemoryForTheObjectGivesNull) {
  QelMemoryWatch::FailAt(1);
  PyxIdCardElement* e = new PyxIdCardElement;
  QelMemoryWatch::Disarm();
  EXPECT_EQ(e, nullptr);
}

// Here the object gets its memory and the constructor throws, so the caller sees bad_alloc instead
// of null. The language then frees the object's memory, and the unchanged Outstanding count shows
// that nothing stays behind.
TEST(PyxIdCardElement, NoMemoryForTheListsEndsConstruction) {
  const long long outstanding = QelMemoryWatch::Outstanding();
  QelMemoryWatch::FailAt(2);  // the object itself, then its lists
  EXPECT_THROW(new PyxIdCardElement, std::bad_alloc);
  QelMemoryWatch::Disarm();
  EXPECT_EQ(QelMemoryWatch::Outstanding(), outstanding);
}

TEST(PyxIdCardElement, NoMemoryForACopyFailsAndKeepsTheState) {
  // The test needs the copy of this text to allocate. A text short enough to be stored inside the
  // string object might not do so.
  const std::string longText(100, 'v');
  ElementPtr e = MakeElement();
  e->PutKeyList("k");
  e->PutValueList(longText.c_str());
  // Built before the failure is armed, so that its own construction can't use it up.
  QelUnicodeString value("untouched");
  QelMemoryWatch::FailAt(1);
  EXPECT_EQ(e->GetValue("k", value), E_FAIL);
  QelMemoryWatch::Disarm();
  EXPECT_EQ(Str(value), "untouched");

  QelMemoryWatch::FailAt(1);
  EXPECT_EQ(e->PutChildrenList("child"), E_FAIL);
  QelMemoryWatch::Disarm();
  // Searched only after Disarm, so the result shows the state of the list and not another failed
  // allocation.
  EXPECT_EQ(e->FindChild("child"), E_FAIL);
}

}  // namespace
