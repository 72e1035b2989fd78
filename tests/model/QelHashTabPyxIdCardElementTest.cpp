/*
 * Checks the hash table of elements: filing, lookup, walks, removal, copying and bulk destruction.
 * The table holds pointers and works through the hash and compare functions given at construction,
 * so a separate probe with an equal UID finds the element filed earlier. The fixture owns the
 * elements it makes, probes included, and releases them after the test body. Only the ApplyDelete
 * test leaves the destruction to the table.
 */
#include <PyxIdCardModel/model/QelHashTabPyxIdCardElement.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Shared by all CountedElement objects, so a test has to reset it before counting.
int g_destroyed = 0;

class CountedElement : public PyxIdCardElement {
 public:
  explicit CountedElement(const char* uid) : PyxIdCardElement(uid) {}
  ~CountedElement() override { ++g_destroyed; }
};

// Keyed by UID, with the number in the UID as the hash so that tests choose
// buckets.
unsigned int HashByNumber(const void* element) {
  if (element == nullptr) return 0;
  const auto* e = static_cast<const PyxIdCardElement*>(element);
  // "5" and "05" both hash as 5 yet remain different UIDs for CompareByUID, which the renaming
  // test relies on.
  return static_cast<unsigned int>(std::atoi(e->UID().ConvertToChar()));
}

// Zero means a match, as with strcmp. A null argument never matches, not even another null.
int CompareByUID(const void* first, const void* second) {
  if (first == nullptr || second == nullptr) return 1;
  return static_cast<const PyxIdCardElement*>(first)->UID() !=
         static_cast<const PyxIdCardElement*>(second)->UID();
}

class ElementTable : public ::testing::Test {
 protected:
  ElementTable() : table(HashByNumber, CompareByUID, 1000) {}
  // Runs before the members are destroyed, so the table still holds pointers to released elements
  // when its own destructor runs. That destructor must not follow them.
  ~ElementTable() override {
    for (PyxIdCardElement* e : owned) e->Release();
  }
  // The returned pointer is borrowed: owned keeps the reference, and a test must not release it
  // itself.
  PyxIdCardElement* Make(const char* uid) {
    owned.push_back(new PyxIdCardElement(uid));
    return owned.back();
  }
  std::vector<PyxIdCardElement*> Walk() const {
    std::vector<PyxIdCardElement*> walked;
    // The iterator starts before the first element, so it++ has to succeed once before table[it]
    // can be read.
    QelHashCodeIter it = table.CreateIterator();
    while (it++) walked.push_back(table[it]);
    return walked;
  }

  QelHashTabPyxIdCardElement table;
  std::vector<PyxIdCardElement*> owned;
};

TEST_F(ElementTable, FreshTable) {
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Dimension(), 1000);
  EXPECT_EQ(table.Unused(), 1000);
  EXPECT_EQ(table.Collisions(), 0);
}

// With 1000 buckets, 7 and 1007 share bucket 7 and 8 has its own. Two buckets are in use, leaving
// 998, and the second element in bucket 7 makes the one collision.
TEST_F(ElementTable, CountsCollisionsOfOccupiedBuckets) {
  table.Insert(Make("7"));
  table.Insert(Make("1007"));
  table.Insert(Make("8"));
  EXPECT_EQ(table.Size(), 3);
  EXPECT_EQ(table.Unused(), 998);
  EXPECT_EQ(table.Collisions(), 1);
}

TEST_F(ElementTable, LocateGivesTheFiledElementNotTheProbe) {
  PyxIdCardElement* filed = Make("42");
  table.Insert(filed);
  PyxIdCardElement* probe = Make("42");
  EXPECT_EQ(table.Locate(probe), filed);
  EXPECT_EQ(table.Locate(nullptr), nullptr);
  EXPECT_EQ(table.Locate(Make("43")), nullptr);
}

TEST_F(ElementTable, WalksInFilingOrder) {
  std::vector<PyxIdCardElement*> filed = {Make("30"), Make("10"), Make("20")};
  for (PyxIdCardElement* e : filed) table.Insert(e);
  EXPECT_EQ(Walk(), filed);
  // A walk with Next starts from 1 and 0; the call updates both variables to keep its place
  // between rounds.
  int first = 1, second = 0;
  std::vector<PyxIdCardElement*> walked;
  while (PyxIdCardElement* e = table.Next(first, second)) walked.push_back(e);
  EXPECT_EQ(walked, filed);
}

// Removal goes by UID, so a fresh probe is enough and the filed element comes back, not the probe.
// A second try finds nothing and gives null.
TEST_F(ElementTable, RemoveTakesOutOnlyTheMatchingElement) {
  PyxIdCardElement* a = Make("1");
  PyxIdCardElement* b = Make("2");
  table.Insert(a);
  table.Insert(b);
  EXPECT_EQ(table.Remove(Make("1")), a);
  EXPECT_EQ(table.Remove(Make("1")), nullptr);
  EXPECT_EQ(Walk(), std::vector<PyxIdCardElement*>{b});
}

TEST_F(ElementTable, RemoveAllLeavesElementsAlive) {
  PyxIdCardElement* a = Make("1");
  table.Insert(a);
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Unused(), 1000);
  EXPECT_EQ(a->PutName("still here"), S_OK);
}

// The hash is taken when the element is filed and not refreshed. After the change to 6, a probe
// for 5 reaches the right place but differs in UID, and a probe for 6 looks under another hash.
TEST_F(ElementTable, RenamedElementStaysUnderItsFilingHash) {
  PyxIdCardElement* e = Make("5");
  table.Insert(e);
  e->PutUID("6");
  EXPECT_EQ(table.Locate(Make("5")), nullptr);
  EXPECT_EQ(table.Locate(Make("6")), nullptr);
  // "05" hashes as 5: the same bucket and hash, so the new UID finds it.
  e->PutUID("05");
  EXPECT_EQ(table.Locate(Make("05")), e);
}

// A copy holds the same element pointers but its own entries, so adding to assigned leaves table
// at size 1. Assignment also takes over the dimension, here 1000 in place of 3.
TEST_F(ElementTable, CopiesShareTheElements) {
  PyxIdCardElement* a = Make("1");
  table.Insert(a);
  QelHashTabPyxIdCardElement copy(table);
  EXPECT_EQ(copy.Locate(Make("1")), a);
  EXPECT_EQ(copy == table, 1);
  QelHashTabPyxIdCardElement assigned(HashByNumber, CompareByUID, 3);
  assigned = table;
  EXPECT_EQ(assigned.Dimension(), 1000);
  EXPECT_EQ(assigned.Locate(Make("1")), a);
  assigned.Insert(Make("2"));
  EXPECT_EQ(assigned != table, 1);
  EXPECT_EQ(table.Size(), 1);
}

TEST_F(ElementTable, SelfAssignmentChangesNothing) {
  PyxIdCardElement* a = Make("1");
  table.Insert(a);
  // Going through a reference avoids the warning some compilers give for a plain self-assignment.
  QelHashTabPyxIdCardElement& self = table;
  table = self;
  EXPECT_EQ(table.Size(), 1);
  EXPECT_EQ(Walk(), std::vector<PyxIdCardElement*>{a});
}

// The elements are not released here, since ApplyDelete destroys them and then empties the table.
// UIDs 1 and 1001 share bucket 1, so a bucket with two elements is covered, and the first call
// shows that an empty table is allowed.
TEST(ElementTableApplyDelete, DestroysEveryElementOnce) {
  QelHashTabPyxIdCardElement table(HashByNumber, CompareByUID, 1000);
  g_destroyed = 0;
  table.ApplyDelete();
  EXPECT_EQ(g_destroyed, 0);
  EXPECT_EQ(table.Size(), 0);
  for (const char* uid : {"1", "2", "1001"})
    table.Insert(new CountedElement(uid));
  table.ApplyDelete();
  EXPECT_EQ(g_destroyed, 3);
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Unused(), 1000);
}

}  // namespace
