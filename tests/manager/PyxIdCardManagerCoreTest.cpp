/*
 * Exercises the manager's life cycle, its class identity, the filing and finding of elements, and
 * its answers when memory runs out. The manager is one shared instance, ended only through the
 * handle that first obtained it, so a test that calls GetInstance itself must also delete with the
 * owning handle, or its state would reach the next test. The other tests work through the
 * fixture's m. An element is first current, then filed, and many checks turn on the difference.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include "support/ManagerFixture.h"

namespace {

// Counts newline characters, so a last line without one is not counted.
int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(ManagerInstance, FirstInstanceIsEmpty) {
  int owner = 0;
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(&owner);
  ASSERT_NE(m, nullptr);
  // Starting from "x" shows that the getters really write the empty text; strings that began empty
  // would pass even if left untouched.
  QelUnicodeString name("x"), uid("x");
  EXPECT_EQ(m->GetRootName(name), S_OK);
  EXPECT_EQ(m->GetRootUID(uid), S_OK);
  EXPECT_EQ(Str(name), "");
  EXPECT_EQ(Str(uid), "");
  double volume = 0;
  EXPECT_EQ(m->GetCurrentVolume(volume), E_FAIL);
  PyxIdCardElement* found = nullptr;
  EXPECT_EQ(m->Find_element("", found), E_FAIL);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(m->FlushAllElements(), E_FAIL);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  PyxIdCardManager::DeleteInstance(&owner);
}

// The handle of the first GetInstance call owns the instance. Later callers share it, but their
// DeleteInstance calls do nothing.
TEST(ManagerInstance, OnlyTheOwnerEndsIt) {
  int first = 0, second = 0;
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(&first);
  EXPECT_EQ(PyxIdCardManager::GetInstance(&second), m);
  m->PutToRootName("kept");
  PyxIdCardManager::DeleteInstance(&second);
  PyxIdCardManager::DeleteInstance(nullptr);
  QelUnicodeString name;
  // Asks for the instance again instead of using m: had a delete wrongly ended it, this would give
  // a new manager with an empty root name, and the check would fail without touching a dead
  // object.
  PyxIdCardManager::GetInstance(&second)->GetRootName(name);
  EXPECT_EQ(Str(name), "kept");  // still the same, living instance
  PyxIdCardManager::DeleteInstance(&first);
  PyxIdCardManager::DeleteInstance(&first);  // no instance: nothing happens

  // A new instance is fresh and belongs to its own caller.
  PyxIdCardManager* fresh = PyxIdCardManager::GetInstance(&second);
  fresh->GetRootName(name);
  EXPECT_EQ(Str(name), "");
  // The first handle owned the earlier instance only, so it has no hold on this one, and the write
  // that follows must still reach a living manager.
  PyxIdCardManager::DeleteInstance(&first);
  fresh->PutToRootName("alive");
  PyxIdCardManager::DeleteInstance(&second);
}

// Null is compared as a handle like the rest: the same DeleteInstance(nullptr) that is ignored
// when another handle owns the manager ends it here.
TEST(ManagerInstance, NullHandleOwnsLikeAnyOther) {
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(nullptr);
  m->PutToRootName("null-owned");
  int other = 0;
  PyxIdCardManager::DeleteInstance(&other);
  QelUnicodeString name;
  PyxIdCardManager::GetInstance(&other)->GetRootName(name);
  EXPECT_EQ(Str(name), "null-owned");
  PyxIdCardManager::DeleteInstance(nullptr);
  PyxIdCardManager* fresh = PyxIdCardManager::GetInstance(&other);
  fresh->GetRootName(name);
  EXPECT_EQ(Str(name), "");
  PyxIdCardManager::DeleteInstance(&other);
}

TEST(ManagerInstance, AnswersItsClassIdentity) {
  EXPECT_STREQ(PyxIdCardManager::ClassName(), "PyxIdCardManager");
  QelMetaClass* meta = PyxIdCardManager::MetaObject();
  EXPECT_EQ(meta->BaseMetaObject(), QelBaseUnknown::MetaObject());
  EXPECT_STREQ(meta->SecondName(), "QelNull");
  EXPECT_STREQ(meta->ComponentName(), "Velmora");
  EXPECT_EQ(meta->TypeOfClass(), 1);
  EXPECT_EQ(PyxIdCardManager::CreateItself(), nullptr);
  // Compares addresses, not values: both calls must refer to the one GUID held in the meta-object.
  EXPECT_EQ(&PyxIdCardManager::ClassId(), &meta->ClassId());
  int owner = 0;
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(&owner);
  EXPECT_STREQ(m->IsA(), "PyxIdCardManager");
  EXPECT_EQ(m->GetMetaObject(), meta);
  EXPECT_NE(m->IsAKindOf("QelBaseUnknown"), 0);
  EXPECT_EQ(m->IsAKindOf("PyxIdCardElement"), 0);
  PyxIdCardManager::DeleteInstance(&owner);
  EXPECT_EQ(KORVANE_ZETH2_INTERNAL_PyxIdCardModel(), 1);
}

TEST_F(ManagerTest, FilingNeedsACurrentElement) {
  EXPECT_EQ(m->AddCurrentInElementList(), E_FAIL);
}

TEST_F(ManagerTest, AnElementIsFiledOnce) {
  File("U");
  EXPECT_EQ(m->AddCurrentInElementList(), E_FAIL);
  EXPECT_EQ(CountLines(Listing()), 1);
}

TEST_F(ManagerTest, ASecondElementWithTheSameUidIsRefused) {
  // The empty UID is a key like any other, so it too can be taken only once.
  for (const char* uid : {"U", ""}) {
    File(uid);
    PyxIdCardElement* first = nullptr;
    m->Find_element(uid, first);
    ASSERT_EQ(m->Create_element(), S_OK);
    m->PutToCurrentUID(uid);
    m->PutToCurrentName("second");
    EXPECT_EQ(m->AddCurrentInElementList(), E_FAIL) << uid;
    PyxIdCardElement* found = nullptr;
    m->Find_element(uid, found);
    // Pointer equality shows that the table still holds the first object, not the refused one
    // under the same UID.
    EXPECT_EQ(found, first);
    QelUnicodeString name;
    EXPECT_EQ(m->GetCurrentName(name), S_OK);  // still current
    EXPECT_EQ(Str(name), "second");
  }
}

// Creating an element replaces an unfiled current one, which can then no longer be reached by its
// UID. Filing "other" first makes found non-null, so the failed search must also reset it.
TEST_F(ManagerTest, AForgottenElementIsNeverFound) {
  File("other");
  PyxIdCardElement* found = nullptr;
  m->Find_element("other", found);
  ASSERT_EQ(m->Create_element(), S_OK);
  m->PutToCurrentUID("first");
  ASSERT_EQ(m->Create_element(), S_OK);
  EXPECT_EQ(m->Find_element("first", found), E_FAIL);
  EXPECT_EQ(found, nullptr);
  QelUnicodeString uid("x");
  m->GetCurrentUID(uid);
  EXPECT_EQ(Str(uid), "");
}

TEST_F(ManagerTest, FindGivesTheFiledObjectOnly) {
  ASSERT_EQ(m->Create_element(), S_OK);
  m->PutToCurrentUID("U");
  PyxIdCardElement* found = nullptr;
  EXPECT_EQ(m->Find_element("U", found), E_FAIL);  // current, not yet filed
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(m->AddCurrentInElementList(), S_OK);
  EXPECT_EQ(m->Find_element("U", found), S_OK);
  ASSERT_NE(found, nullptr);
  // Written through the manager and read through the found pointer: filing keeps the same object
  // current and makes no copy.
  m->PutToCurrentName("through the cursor");
  QelUnicodeString name;
  found->GetName(name);
  EXPECT_EQ(Str(name), "through the cursor");
  EXPECT_EQ(m->Find_element("V", found), E_FAIL);
  EXPECT_EQ(found, nullptr);
}

TEST_F(ManagerTest, ClearUnfilesButKeepsTheCurrentElement) {
  EXPECT_EQ(m->ClearElementList(), S_OK);
  File("A");
  PyxIdCardElement* a = nullptr;
  m->Find_element("A", a);
  File("B");
  EXPECT_EQ(m->ClearElementList(), S_OK);
  PyxIdCardElement* found = nullptr;
  EXPECT_EQ(m->Find_element("B", found), E_FAIL);
  EXPECT_EQ(m->Find_element("A", found), E_FAIL);
  QelUnicodeString uid;
  EXPECT_EQ(m->GetCurrentUID(uid), S_OK);
  EXPECT_EQ(Str(uid), "B");
  // Filing B a second time would fail without the clear; succeeding here shows that clearing also
  // lets the current element be filed again.
  EXPECT_EQ(m->AddCurrentInElementList(), S_OK);
  EXPECT_EQ(m->Find_element("B", found), S_OK);
  // A pointer handed out earlier stays usable until the manager ends.
  EXPECT_EQ(a->PutName("still alive"), S_OK);
}

TEST_F(ManagerTest, CurrentElementTakesTheRootUid) {
  EXPECT_EQ(m->CurrentElementIsRoot(), S_OK);  // no current element
  m->PutToRootUID("R-1");
  ASSERT_EQ(m->Create_element(), S_OK);
  EXPECT_EQ(m->CurrentElementIsRoot(), S_OK);
  // The element took the root UID by value when it was made the root, so it keeps R-1 and is filed
  // under it while the root moves on to R-2.
  m->PutToRootUID("R-2");
  QelUnicodeString uid;
  m->GetCurrentUID(uid);
  EXPECT_EQ(Str(uid), "R-1");
  ASSERT_EQ(m->AddCurrentInElementList(), S_OK);
  PyxIdCardElement* found = nullptr;
  EXPECT_EQ(m->Find_element("R-1", found), S_OK);
  QelUnicodeString root;
  m->GetRootUID(root);
  EXPECT_EQ(Str(root), "R-2");
}

TEST_F(ManagerTest, RootIdentityTakesAnyValue) {
  for (const char* value : {"Bracket", "", "caf\xC3\xA9"}) {
    m->PutToRootName(value);
    m->PutToRootUID(value);
    QelUnicodeString name("x"), uid("x");
    m->GetRootName(name);
    m->GetRootUID(uid);
    // Compares as QelUnicodeString, since the narrow form differs from the literal: the accented
    // letter is two bytes in UTF-8 but one, 0xE9, in Windows-1252.
    EXPECT_EQ(name != QelUnicodeString(value), 0);
    EXPECT_EQ(uid != QelUnicodeString(value), 0);
  }
}

TEST_F(ManagerTest, NoMemoryForTheElementLeavesNoCurrentElement) {
  File("kept");
  for (long step = 1; step <= 2; ++step) {  // the object, then its lists
    QelMemoryWatch::FailAt(step);
    EXPECT_EQ(m->Create_element(), E_FAIL) << step;
    QelMemoryWatch::Disarm();
    double volume = 0;
    // The element filed before was still current, so a failed creation drops the old current
    // element as well, though it stays in the table.
    EXPECT_EQ(m->GetCurrentVolume(volume), E_FAIL);
  }
  PyxIdCardElement* found = nullptr;
  EXPECT_EQ(m->Find_element("kept", found), S_OK);
}

TEST_F(ManagerTest, NoMemoryForTheProbeFindsNothing) {
  File("U");
  PyxIdCardElement* found = nullptr;
  QelMemoryWatch::FailAt(1);
  // A lookup needs memory of its own, and running out gives the same E_FAIL and null pointer as a
  // UID that is not there. The later search succeeds, so the table was not harmed.
  EXPECT_EQ(m->Find_element("U", found), E_FAIL);
  QelMemoryWatch::Disarm();
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(m->Find_element("U", found), S_OK);
}

// Every element the manager made comes back once the manager ends: filed,
// cleared out of the table, forgotten, and current. A lost one shows here,
// and as a leak under the sanitizers and valgrind.
TEST(ManagerInstance, EndingTheManagerReleasesEveryElement) {
  // Taken before GetInstance, so that the manager's own memory has to come back too.
  const long long before = QelMemoryWatch::Outstanding();
  int owner = 0;
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(&owner);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(m->Create_element(), S_OK);
    // At 25 characters or more, the UID is too long for the usual inline string buffer, so each
    // element also owns text on the heap.
    const std::string uid = "ELEMENT-WITH-A-LONG-UID-" + std::to_string(i);
    m->PutToCurrentUID(uid.c_str());
    m->PutToCurrentValue("Name", uid.c_str());
    m->PutToCurrentChildrenList("child");
    // Of the 100 elements, the 34 with i divisible by 3 are never filed. Of the 66 filed, the 34
    // up to i = 50 are cleared out and 32 remain in the table.
    if (i % 3 != 0) m->AddCurrentInElementList();  // others are forgotten
    if (i == 50) m->ClearElementList();
  }
  m->Create_element();
  m->AddCurrentInElementList();  // filed under the empty UID
  m->Create_element();           // current when the manager ends
  // Proves that the counter moves at all; otherwise the equality below would hold without showing
  // anything.
  EXPECT_GT(QelMemoryWatch::Outstanding(), before);
  PyxIdCardManager::DeleteInstance(&owner);
  EXPECT_EQ(QelMemoryWatch::Outstanding(), before);
}

}  // namespace
