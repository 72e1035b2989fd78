/*
 * Checks the untyped hash table that stores pointers to items it doesn't own. Items carry an
 * integer key that is also their hash, so a test picks a bucket by picking a key. Filing, lookup
 * and removal go through the hash and compare functions, while the two walks, by Next and by
 * iterator, must both give the items in the order they were filed. The counters tell how many
 * items are filed and how many buckets are empty.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/platform/QelHashCodeIter.h>
#include <PyxIdCardModel/platform/QelHashTable.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Items keyed by an int; the hash is the key itself, so tests choose buckets.
struct Item {
  unsigned key;
};

unsigned int HashByKey(const void* item) {
  return item != nullptr ? static_cast<const Item*>(item)->key : 0;
}

// Zero means a match. A null on either side counts as different, so looking up null finds nothing.
int CompareByKey(const void* first, const void* second) {
  if (first == nullptr || second == nullptr) return 1;
  return static_cast<const Item*>(first)->key !=
         static_cast<const Item*>(second)->key;
}

std::vector<void*> WalkWithNext(const QelHashTable& table) {
  std::vector<void*> items;
  // Next needs 1 and 0 to begin with and then advances both variables itself; the caller only
  // passes them back.
  int pass = 1, position = 0;
  while (void* item = table.Next(pass, position)) items.push_back(item);
  return items;
}

std::vector<void*> WalkWithIterator(const QelHashTable& table) {
  std::vector<void*> items;
  // Stands before the first item until it++ has run, and it++ turns false once the items are used
  // up.
  QelHashCodeIter it(table);
  while (it++) items.push_back(table[it]);
  return items;
}

TEST(QelHashTable, FreshTableCounters) {
  QelHashTable table(HashByKey, CompareByKey, 1000);
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Dimension(), 1000);
  EXPECT_EQ(table.Unused(), 1000);
  EXPECT_TRUE(WalkWithNext(table).empty());
  EXPECT_TRUE(WalkWithIterator(table).empty());
}

// Buckets are chosen by hash modulo 1000, so 7 and 1007 meet in bucket 7. Unused counts empty
// buckets: removing b leaves a in that bucket and the count at 998, and only removing a raises it
// to 999.
TEST(QelHashTable, CountsBucketsModuloDimension) {
  QelHashTable table(HashByKey, CompareByKey, 1000);
  Item a{7}, b{1007}, c{8};  // a and b share bucket 7
  table.Insert(&a);
  table.Insert(&b);
  table.Insert(&c);
  EXPECT_EQ(table.Size(), 3);
  EXPECT_EQ(table.Unused(), 998);
  EXPECT_EQ(table.Remove(&b), &b);
  EXPECT_EQ(table.Unused(), 998);
  EXPECT_EQ(table.Remove(&a), &a);
  EXPECT_EQ(table.Unused(), 999);
  EXPECT_EQ(table.Size(), 1);
}

TEST(QelHashTable, LocateFindsTheFiledItemByKey) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item filed{42};
  table.Insert(&filed);
  // A different object with the same key, which shows that Locate compares keys and returns the
  // filed pointer.
  Item probe{42};
  EXPECT_EQ(table.Locate(&probe), &filed);
  Item other{43};
  EXPECT_EQ(table.Locate(&other), nullptr);
  EXPECT_EQ(table.Locate(nullptr), nullptr);
}

TEST(QelHashTable, WalksInFilingOrderSkippingRemovedItems) {
  QelHashTable table(HashByKey, CompareByKey, 3);
  // Sized once and never grown, because the table keeps pointers into this vector.
  std::vector<Item> items(300);
  for (unsigned i = 0; i < items.size(); ++i) {
    // 7919 and 1000 have no common factor, so the 300 keys are all different: 0, 919, 838 and so
    // on. The lookups below need this, as two items with equal keys could be taken for each other.
    items[i].key = (i * 7919U) % 1000U;  // scattered over the buckets
    table.Insert(&items[i]);
  }
  // Remove enough to make the table drop its removed entries.
  std::vector<void*> expected;
  for (unsigned i = 0; i < items.size(); ++i) {
    if (i % 3 == 0) {
      expected.push_back(&items[i]);
    } else {
      // Two of every three items go, 200 of the 300, and the 100 left must keep their filing
      // order.
      ASSERT_EQ(table.Remove(&items[i]), &items[i]);
    }
  }
  EXPECT_EQ(WalkWithNext(table), expected);
  EXPECT_EQ(WalkWithIterator(table), expected);
  for (void* item : expected) EXPECT_EQ(table.Locate(item), item);
  // Key 919 belonged only to the removed item 1, so no other item can answer for it.
  Item gone{items[1].key};
  EXPECT_EQ(table.Locate(&gone), nullptr);
}

unsigned int SameHashForAll(const void*) { return 7; }

// With one hash for all 50 items, only the compare function can tell them apart. Removing the even
// keys must not cut off the odd ones behind them in the same bucket, and that single occupied
// bucket leaves 9 of 10 unused.
TEST(QelHashTable, ItemsSharingOneHashAreFoundAndRemoved) {
  QelHashTable table(SameHashForAll, CompareByKey, 10);
  std::vector<Item> items(50);
  for (unsigned i = 0; i < items.size(); ++i) {
    items[i].key = i;
    table.Insert(&items[i]);
  }
  for (unsigned i = 0; i < items.size(); i += 2) {
    ASSERT_EQ(table.Remove(&items[i]), &items[i]);
  }
  for (unsigned i = 0; i < items.size(); ++i) {
    Item probe{i};
    EXPECT_EQ(table.Locate(&probe), i % 2 ? &items[i] : nullptr) << i;
  }
  EXPECT_EQ(table.Size(), 25);
  EXPECT_EQ(table.Unused(), 9);
}

// Insert returns 0 when nothing was filed and 1 on success.
TEST(QelHashTable, NullItemsAreNotFiled) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(table.Size(), 0);
}

// Calling again after the end gives null once more and doesn't start a new walk.
TEST(QelHashTable, NextEndsTheWalkForGood) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item a{1};
  table.Insert(&a);
  int pass = 1, position = 0;
  EXPECT_EQ(table.Next(pass, position), &a);
  EXPECT_EQ(table.Next(pass, position), nullptr);
  EXPECT_EQ(table.Next(pass, position), nullptr);
}

// The item stays filed under hash 5. The old key leads to it but no longer compares equal, and the
// new key looks under hash 6. Size and walks don't use the key, so they still include it.
TEST(QelHashTable, ItemWhoseKeyChangesStaysWhereItWasFiled) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item item{5};
  table.Insert(&item);
  item.key = 6;
  Item oldKey{5}, newKey{6};
  EXPECT_EQ(table.Locate(&oldKey), nullptr);
  EXPECT_EQ(table.Locate(&newKey), nullptr);
  EXPECT_EQ(table.Size(), 1);
  EXPECT_EQ(WalkWithNext(table), std::vector<void*>{&item});
}

TEST(QelHashTable, CopiesShareItemsAndCompareEqual) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item a{1}, b{2};
  table.Insert(&a);
  table.Insert(&b);
  QelHashTable copy(table);
  EXPECT_EQ(copy == table, 1);
  EXPECT_EQ(copy.Locate(&a), &a);
  // The dimension of 99 is there to be replaced: assignment takes over the 10 of the source.
  QelHashTable assigned(HashByKey, CompareByKey, 99);
  assigned = table;
  EXPECT_EQ(assigned.Dimension(), 10);
  EXPECT_EQ(assigned == table, 1);
  // Copies share the items but not the entries, so removing from one leaves the other at size 2.
  copy.Remove(&a);
  EXPECT_EQ(copy != table, 1);
  EXPECT_EQ(table.Size(), 2);
  QelHashTable& self = table;
  table = self;
  EXPECT_EQ(WalkWithNext(table), (std::vector<void*>{&a, &b}));
}

// The table remains usable, and the same item can be filed again.
TEST(QelHashTable, RemoveAllForgetsEverything) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item a{1};
  table.Insert(&a);
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Unused(), 10);
  EXPECT_EQ(table.Locate(&a), nullptr);
  table.Insert(&a);
  EXPECT_EQ(table.Locate(&a), &a);
}

// A dimension of 0 would leave no bucket to file in, so it is raised to 1, and the single item
// then fills it.
TEST(QelHashTable, DimensionBelowOneCountsAsOne) {
  QelHashTable table(HashByKey, CompareByKey, 0);
  Item a{1};
  table.Insert(&a);
  EXPECT_EQ(table.Dimension(), 1);
  EXPECT_EQ(table.Unused(), 0);
}

// A failed Insert has to leave the table as it was. The item filed next is the only one in the
// walk, so no half-made entry remains.
TEST(QelHashTable, InsertWithoutMemoryFilesNothing) {
  QelHashTable table(HashByKey, CompareByKey, 10);
  Item a{1}, b{2};
  QelMemoryWatch::FailAt(1);
  EXPECT_EQ(table.Insert(&a), 0);
  QelMemoryWatch::Disarm();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Unused(), 10);
  EXPECT_EQ(table.Locate(&a), nullptr);
  EXPECT_EQ(table.Insert(&b), 1);
  EXPECT_EQ(WalkWithNext(table), std::vector<void*>{&b});
}

// Spreads 100,000 items over 1000 buckets, 100 in each. The table keeps its dimension, and every
// 997th item is looked up as a sample.
TEST(QelHashTable, ScalesPastItsDimension) {
  QelHashTable table(HashByKey, CompareByKey, 1000);
  std::vector<Item> items(100000);
  for (unsigned i = 0; i < items.size(); ++i) {
    items[i].key = i;
    ASSERT_EQ(table.Insert(&items[i]), 1);
  }
  EXPECT_EQ(table.Size(), 100000);
  EXPECT_EQ(table.Unused(), 0);
  for (unsigned i = 0; i < items.size(); i += 997) {
    Item probe{i};
    EXPECT_EQ(table.Locate(&probe), &items[i]);
  }
}

}  // namespace
