/*
 * Tests the property getters and setters of the manager, which come in two families: one addresses
 * a filed element by UID, the other the current element, filed or not. Two tables hold a callable
 * for each member, and the loops run them against missing and present elements, with an Outputs
 * object showing whether a failed call wrote anything. The remaining tests follow single elements
 * through filing, renaming, clearing and replacement. Create_element makes an element current, but
 * it must also be added to the element list before a UID finds it. A number never set reads as
 * -9999.
 */
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/CapturedStream.h"
#include "support/ManagerFixture.h"

namespace {

// Outputs preset to values that no element holds, so that any write shows.
struct Outputs {
  double number = 123.0;
  double triple[3] = {123.0, 123.0, 123.0};
  double rows[4][3] = {};
  // The position getters write through an array of row pointers, so these aim at the rows of the
  // same object. A copied Outputs would still point into the original's rows, so build each one in
  // place.
  double* rowPointers[4] = {rows[0], rows[1], rows[2], rows[3]};
  int red = 123, green = 123, blue = 123;
  unsigned char visible = 123;
  QelUnicodeString text{"untouched"};
  QelUnicodeString kindName{"untouched"};
  // An element that was never given a kind reports ElemPart, so ElemShell reveals a default that
  // is written by mistake.
  TypeOfElement kind = ElemShell;
  QelListValQelUnicodeString list;

  Outputs() {
    // An initialiser of {123.0} would set just the first number and leave the others 0, hence the
    // loop.
    for (auto& row : rows) row[0] = row[1] = row[2] = 123.0;
    list.Append("untouched");
  }
  bool Untouched() const {
    for (double v : triple) {
      if (v != 123.0) return false;
    }
    for (const auto& row : rows) {
      for (double v : row) {
        if (v != 123.0) return false;
      }
    }
    // The list counts from 1, so list[1] is its first entry. The size check catches an append, and
    // the text check catches a replacement of the same length.
    return number == 123.0 && red == 123 && green == 123 && blue == 123 &&
           visible == 123 && Str(text) == "untouched" &&
           Str(kindName) == "untouched" && kind == ElemShell &&
           list.Size() == 1 && Str(list[1]) == "untouched";
  }
};

// The name labels a failed expectation inside the loops and lets a test skip a member; the call
// hides the differing signatures behind one shape.
struct Member {
  const char* name;
  std::function<HRESULT(PyxIdCardManager&, Outputs&)> call;
};

// Twelve different numbers, so that swapped rows or columns cannot compare equal by chance.
double kRowsIn[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
double kTripleIn[3] = {1, 2, 3};

// A table entry: the member's name, and a call of it with the arguments given.
// clang-format would pull `#op` to the first column and break the lambda apart.
// clang-format off
#define BY_UID(op, ...)                                \
  Member {                                             \
    #op, [](PyxIdCardManager& m, Outputs& o) {         \
      (void)o;                                         \
      return m.op("nobody", __VA_ARGS__);              \
    }                                                  \
  }
// Same shape as BY_UID but without the leading UID argument. The cast to void is there for the
// setters, whose arguments do not use o.
#define ON_CURRENT(op, ...)                            \
  Member {                                             \
    #op, [](PyxIdCardManager& m, Outputs& o) {         \
      (void)o;                                         \
      return m.op(__VA_ARGS__);                        \
    }                                                  \
  }

// Built on the first call and then shared by the tests of a run. That is harmless because an entry
// keeps no state: the manager and the outputs are passed in with each call.
const std::vector<Member>& ByUidMembers() {
  static const std::vector<Member> members = {
      BY_UID(GetVolume, o.number),
      BY_UID(GetArea, o.number),
      BY_UID(GetLength, o.number),
      BY_UID(GetCentroid, o.triple),
      BY_UID(GetPosition, o.rowPointers),
      BY_UID(GetColor, o.red, o.green, o.blue),
      BY_UID(GetVisible, o.visible),
      BY_UID(GetName, o.text),
      BY_UID(GetEdgeTypeDesign, o.text),
      BY_UID(GetTypeOfElement, o.kind),
      BY_UID(GetValue, "Name", o.text),
      BY_UID(GetChildrenList, &o.list),
      BY_UID(PutVolume, 1.0),
      BY_UID(PutArea, 1.0),
      BY_UID(PutLength, 1.0),
      BY_UID(PutCentroid, kTripleIn),
      BY_UID(PutPosition, kRowsIn),
      BY_UID(PutColor, 1, 2, 3),
      BY_UID(PutVisible, 1),
      BY_UID(PutName, "n"),
      BY_UID(PutUID, "n"),
      BY_UID(PutEdgeTypeDesign, "n"),
      BY_UID(PutTypeOfElement, ElemFace),
      BY_UID(PutValue, "k", "v"),
      BY_UID(PutChildrenList, "c"),
      BY_UID(GetPropertiesOfElemInElementList, o.number, o.number, o.number,
             o.triple, o.visible, o.red, o.green, o.blue, o.text, o.kindName),
  };
  return members;
}

// Mirrors the by-UID table with two differences: it has a getter for the UID, which would be
// pointless by UID, and it lacks the combined query.
const std::vector<Member>& CurrentMembers() {
  static const std::vector<Member> members = {
      ON_CURRENT(GetCurrentVolume, o.number),
      ON_CURRENT(GetCurrentArea, o.number),
      ON_CURRENT(GetCurrentLength, o.number),
      ON_CURRENT(GetCurrentCentroid, o.triple),
      ON_CURRENT(GetCurrentPosition, o.rowPointers),
      ON_CURRENT(GetCurrentColor, o.red, o.green, o.blue),
      ON_CURRENT(GetCurrentVisible, o.visible),
      ON_CURRENT(GetCurrentName, o.text),
      ON_CURRENT(GetCurrentUID, o.text),
      ON_CURRENT(GetCurrentEdgeTypeDesign, o.text),
      ON_CURRENT(GetCurrentTypeOfElement, o.kind),
      ON_CURRENT(GetCurrentValue, "Name", o.text),
      ON_CURRENT(GetCurrentChildrenList, &o.list),
      ON_CURRENT(PutToCurrentVolume, 1.0),
      ON_CURRENT(PutToCurrentArea, 1.0),
      ON_CURRENT(PutToCurrentLength, 1.0),
      ON_CURRENT(PutToCurrentCentroid, kTripleIn),
      ON_CURRENT(PutToCurrentPosition, kRowsIn),
      ON_CURRENT(PutToCurrentColor, 1, 2, 3),
      ON_CURRENT(PutToCurrentVisible, 1),
      ON_CURRENT(PutToCurrentName, "n"),
      ON_CURRENT(PutToCurrentUID, "n"),
      ON_CURRENT(PutToCurrentEdgeTypeDesign, "n"),
      ON_CURRENT(PutToCurrentTypeOfElement, ElemFace),
      ON_CURRENT(PutToCurrentValue, "k", "v"),
      ON_CURRENT(PutToCurrentChildrenList, "c"),
  };
  return members;
}

#undef BY_UID
#undef ON_CURRENT
// clang-format on

TEST_F(ManagerTest, EveryMemberHasItsPlaceInTheTables) {
  // Each table has 26 entries. The number is fixed by hand, so a member added to or dropped from a
  // table must change it too.
  EXPECT_EQ(ByUidMembers().size() + CurrentMembers().size(), 52U);
}

// No filed element has the UID: every by-UID member fails and writes
// nothing, on a fresh manager and with a filed element of another UID.
TEST_F(ManagerTest, ByUidMembersFailWithoutTheElement) {
  // The second pass guards against a lookup that falls back on the current or the only filed
  // element instead of failing.
  for (bool withOtherElement : {false, true}) {
    if (withOtherElement) File("somebody");
    for (const Member& member : ByUidMembers()) {
      // A new object for each member, so that a stray write is reported under the member that made
      // it.
      Outputs o;
      EXPECT_EQ(member.call(*m, o), E_FAIL) << member.name;
      EXPECT_TRUE(o.Untouched()) << member.name;
    }
  }
  // Nothing was stored into the other element either.
  double volume = 0;
  m->GetVolume("somebody", volume);
  EXPECT_EQ(volume, -9999.0);
}

TEST_F(ManagerTest, CurrentMembersFailWithoutACurrentElement) {
  // The fixture starts without a current element, so nothing has to be removed first.
  for (const Member& member : CurrentMembers()) {
    Outputs o;
    EXPECT_EQ(member.call(*m, o), E_FAIL) << member.name;
    EXPECT_TRUE(o.Untouched()) << member.name;
  }
}

TEST_F(ManagerTest, CurrentMembersSucceedOnAnUnfiledElement) {
  // The element is never added to the list: this family needs a current element and no filing.
  // PutToCurrentUID can therefore run in the middle of the table without cutting off the entries
  // after it.
  ASSERT_EQ(m->Create_element(), S_OK);
  m->PutToCurrentValue("Name", "v");  // so that GetCurrentValue finds a value
  for (const Member& member : CurrentMembers()) {
    Outputs o;
    EXPECT_EQ(member.call(*m, o), S_OK) << member.name;
  }
}

TEST_F(ManagerTest, ByUidMembersSucceedOnAFiledElement) {
  File("nobody");  // the UID the table's members address
  m->PutToCurrentValue("Name", "v");
  for (const Member& member : ByUidMembers()) {
    // The entries that follow PutUID in the table still ask for "nobody" and would fail once the
    // element had another UID.
    if (std::string(member.name) == "PutUID") continue;  // would rename it
    Outputs o;
    EXPECT_EQ(member.call(*m, o), S_OK) << member.name;
  }
}

TEST_F(ManagerTest, NullPointersFail) {
  File("U");
  QelListValQelUnicodeString* noList = nullptr;
  double d = 0;
  unsigned char v = 0;
  int i = 0;
  QelUnicodeString s, kind("kept");
  EXPECT_EQ(m->GetCentroid("U", nullptr), E_FAIL);
  EXPECT_EQ(m->PutCentroid("U", nullptr), E_FAIL);
  EXPECT_EQ(m->GetPosition("U", nullptr), E_FAIL);
  EXPECT_EQ(m->PutPosition("U", nullptr), E_FAIL);
  EXPECT_EQ(m->GetChildrenList("U", noList), E_FAIL);
  EXPECT_EQ(m->GetCurrentCentroid(nullptr), E_FAIL);
  EXPECT_EQ(m->PutToCurrentCentroid(nullptr), E_FAIL);
  EXPECT_EQ(m->GetCurrentPosition(nullptr), E_FAIL);
  EXPECT_EQ(m->PutToCurrentPosition(nullptr), E_FAIL);
  EXPECT_EQ(m->GetCurrentChildrenList(noList), E_FAIL);
  // The three scalars come before the centroid in the argument list, yet must keep their 5. The
  // null pointer has to be noticed before the first output is written.
  d = 5;
  EXPECT_EQ(m->GetPropertiesOfElemInElementList("U", d, d, d, nullptr, v, i, i,
                                                i, s, kind),
            E_FAIL);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(Str(kind), "kept");
}

TEST_F(ManagerTest, BothFamiliesReachTheSameElement) {
  ASSERT_EQ(m->Create_element(), S_OK);
  m->PutToCurrentUID("U");
  double volume = 0;
  // Having a UID is not enough; the lookup succeeds only after AddCurrentInElementList below.
  EXPECT_EQ(m->GetVolume("U", volume), E_FAIL);  // not yet filed
  ASSERT_EQ(m->AddCurrentInElementList(), S_OK);
  EXPECT_EQ(m->GetVolume("U", volume), S_OK);
  EXPECT_EQ(volume, -9999.0);

  // Set through one family, read through the other.
  m->PutToCurrentArea(2.5);
  m->PutToCurrentLength(-0.5);
  m->PutToCurrentCentroid(kTripleIn);
  m->PutToCurrentColor(1, 2, 3);
  // 200 shows that the byte is stored as given and not reduced to 0 or 1.
  m->PutToCurrentVisible(200);
  m->PutToCurrentName("Bracket");
  m->PutToCurrentEdgeTypeDesign("dashed");
  double area, length, centroid[3];
  int red, green, blue;
  unsigned char visible;
  QelUnicodeString name, design;
  EXPECT_EQ(m->GetArea("U", area), S_OK);
  EXPECT_EQ(m->GetLength("U", length), S_OK);
  EXPECT_EQ(m->GetCentroid("U", centroid), S_OK);
  EXPECT_EQ(m->GetColor("U", red, green, blue), S_OK);
  EXPECT_EQ(m->GetVisible("U", visible), S_OK);
  EXPECT_EQ(m->GetName("U", name), S_OK);
  EXPECT_EQ(m->GetEdgeTypeDesign("U", design), S_OK);
  EXPECT_EQ(area, 2.5);
  EXPECT_EQ(length, -0.5);
  EXPECT_EQ(centroid[2], 3.0);
  EXPECT_EQ(red, 1);
  EXPECT_EQ(green, 2);
  EXPECT_EQ(blue, 3);
  EXPECT_EQ(visible, 200);
  EXPECT_EQ(Str(name), "Bracket");
  EXPECT_EQ(Str(design), "dashed");

  m->PutArea("U", 3.0);
  m->PutVolume("U", 7.0);
  m->PutPosition("U", kRowsIn);
  // Colour parts are not clamped to 0..255: -1 and 256 must come back unchanged.
  m->PutColor("U", -1, 256, 0);
  m->PutName("U", "Renamed");
  m->GetCurrentArea(area);
  m->GetCurrentVolume(volume);
  m->GetCurrentColor(red, green, blue);
  m->GetCurrentName(name);
  EXPECT_EQ(area, 3.0);
  EXPECT_EQ(volume, 7.0);
  EXPECT_EQ(red, -1);
  EXPECT_EQ(green, 256);
  EXPECT_EQ(blue, 0);
  EXPECT_EQ(Str(name), "Renamed");
  // Four separate arrays show that the getter follows the row pointers and does not treat the
  // target as one block of twelve numbers, although the setter takes a 4 by 3 array.
  double row0[3], row1[3], row2[3], row3[3];
  double* rows[4] = {row0, row1, row2, row3};
  EXPECT_EQ(m->GetCurrentPosition(rows), S_OK);
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(rows[k][j], kRowsIn[k][j]);
  }
}

TEST_F(ManagerTest, CombinedQueryFillsItsTenOutputs) {
  File("U");
  // Outputs of the same type get different values: 1 to 6 for the doubles and 7 to 9 for the
  // colours. Two outputs in the wrong order would therefore fail the checks.
  m->PutToCurrentVolume(1);
  m->PutToCurrentArea(2);
  m->PutToCurrentLength(3);
  double c[3] = {4, 5, 6};
  m->PutToCurrentCentroid(c);
  m->PutToCurrentVisible(1);
  m->PutToCurrentColor(7, 8, 9);
  m->PutToCurrentName("Face");
  m->PutToCurrentTypeOfElement(ElemSolid);
  double volume, area, length, centroid[3];
  unsigned char visible;
  int red, green, blue;
  QelUnicodeString name, kindName;
  EXPECT_EQ(m->GetPropertiesOfElemInElementList("U", volume, area, length,
                                                centroid, visible, red, green,
                                                blue, name, kindName),
            S_OK);
  EXPECT_EQ(volume, 1);
  EXPECT_EQ(area, 2);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(centroid[0], 4);
  EXPECT_EQ(centroid[1], 5);
  EXPECT_EQ(centroid[2], 6);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(red, 7);
  EXPECT_EQ(green, 8);
  EXPECT_EQ(blue, 9);
  EXPECT_EQ(Str(name), "Face");
  EXPECT_EQ(Str(kindName), "SOLID");
  // One variable for two outputs: the later write stands.
  double shared = 0;
  m->GetPropertiesOfElemInElementList("U", shared, shared, volume, centroid,
                                      visible, red, green, blue, name,
                                      kindName);
  // The variable stands for both volume and area. Volume 1 is written first and area 2 after it,
  // so 2 remains; this pins the order of the writes.
  EXPECT_EQ(shared, 2);
}

TEST_F(ManagerTest, RenamingAFiledElementLeavesItUnderItsOldFiling) {
  File("U");
  EXPECT_EQ(m->PutUID("U", "V"), S_OK);
  double volume = 0;
  // The old UID stops finding the element at once, although it is still the current one and keeps
  // its data.
  EXPECT_EQ(m->GetVolume("U", volume), E_FAIL);
  QelUnicodeString uid;
  m->GetCurrentUID(uid);
  EXPECT_EQ(Str(uid), "V");
  // It can be filed again under its new UID, and then is found by it.
  EXPECT_EQ(m->AddCurrentInElementList(), S_OK);
  EXPECT_EQ(m->GetVolume("V", volume), S_OK);
}

TEST_F(ManagerTest, TheEmptyUidIsAUidLikeAnyOther) {
  File("");
  EXPECT_EQ(m->PutArea("", 4.0), S_OK);
  double area = 0;
  EXPECT_EQ(m->GetArea("", area), S_OK);
  EXPECT_EQ(area, 4.0);
}

TEST_F(ManagerTest, AfterClearOnlyTheCurrentFamilyReaches) {
  File("U");
  m->ClearElementList();
  double area = 0;
  EXPECT_EQ(m->GetArea("U", area), E_FAIL);
  // Clearing the list ends access by UID but must leave the current element alive, since this call
  // writes into it.
  EXPECT_EQ(m->PutToCurrentArea(1.0), S_OK);
  EXPECT_EQ(m->GetCurrentArea(area), S_OK);
  EXPECT_EQ(area, 1.0);
}

TEST_F(ManagerTest, APreviousElementIsReachedByUidOnlyIfFiled) {
  File("filed");
  m->PutToCurrentArea(1.0);
  ASSERT_EQ(m->Create_element(), S_OK);
  double area = 0;
  EXPECT_EQ(m->GetCurrentArea(area), S_OK);
  // The new element starts with unset numbers and takes nothing over from the one that was current
  // before.
  EXPECT_EQ(area, -9999.0);
  EXPECT_EQ(m->GetArea("filed", area), S_OK);
  EXPECT_EQ(area, 1.0);
}

TEST_F(ManagerTest, KeyValuePairsAppendAndTheFirstWins) {
  EXPECT_EQ(m->PutValue("U", "k", "v"), E_FAIL);
  File("U");
  EXPECT_EQ(m->PutValue("U", "Material", "Steel"), S_OK);
  QelUnicodeString value("kept");
  EXPECT_EQ(m->GetValue("U", "Material", value), S_OK);
  EXPECT_EQ(Str(value), "Steel");
  // The marker is put back so that the failed lookup below can be seen to leave it alone.
  value = "kept";
  EXPECT_EQ(m->GetValue("U", "Colour", value), E_FAIL);
  EXPECT_EQ(Str(value), "kept");
  EXPECT_EQ(m->PutToCurrentValue("k", "1"), S_OK);
  // A repeated key adds a second pair and does not replace the first. The lookup stops at the
  // first match and returns "1", while the flushed text below still shows both pairs.
  EXPECT_EQ(m->PutToCurrentValue("k", "2"), S_OK);
  EXPECT_EQ(m->GetCurrentValue("k", value), S_OK);
  EXPECT_EQ(Str(value), "1");
  PyxIdCardElement* e = nullptr;
  // The manager calls above return one value per key, so the element itself is flushed to show the
  // complete list and its order.
  m->Find_element("U", e);
  CapturedStream stream;
  e->FlushKeyAndValueLists(stream.file());
  EXPECT_EQ(stream.Contents(), "\tMaterial:Steel\n\tk:1\n\tk:2\n\n");
}

TEST_F(ManagerTest, ChildrenAreAppendedAndCopiedOut) {
  File("U");
  EXPECT_EQ(m->PutChildrenList("U", "FACE-1"), S_OK);
  // The same child is added a second time on purpose: duplicates are kept, which is why the size
  // below is 3 and not 2.
  EXPECT_EQ(m->PutToCurrentChildrenList("FACE-1"), S_OK);
  EXPECT_EQ(m->PutToCurrentChildrenList("EDGE-2"), S_OK);
  QelListValQelUnicodeString children;
  // The getter must replace what the caller's list holds. If it appended, the size would be 4 and
  // this entry would still come first.
  children.Append("replaced");
  EXPECT_EQ(m->GetChildrenList("U", &children), S_OK);
  ASSERT_EQ(children.Size(), 3);
  EXPECT_EQ(Str(children[1]), "FACE-1");
  EXPECT_EQ(Str(children[2]), "FACE-1");
  EXPECT_EQ(Str(children[3]), "EDGE-2");
  // The caller's list is a copy: changing it leaves the element's alone.
  children.Append("extra");
  QelListValQelUnicodeString again;
  EXPECT_EQ(m->GetCurrentChildrenList(&again), S_OK);
  EXPECT_EQ(again.Size(), 3);
}

}  // namespace
