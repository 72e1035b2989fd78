/*
 * Checks the list of strings: positions, searching, emptying and copying. Positions start at 1,
 * which leaves 0 free as the answer of Locate for a text that isn't found. The list keeps its own
 * copies, so later changes to a source string or source list don't reach it.
 */
#include <PyxIdCardModel/platform/QelListValQelUnicodeString.h>
#include <gtest/gtest.h>

namespace {

TEST(QelListValQelUnicodeString, PositionsCountFromOne) {
  QelListValQelUnicodeString list;
  EXPECT_EQ(list.Size(), 0);
  list.Append("a");
  list.Append("b");
  list.Append("a");
  EXPECT_EQ(list.Size(), 3);
  EXPECT_STREQ(list[1].ConvertToChar(), "a");
  EXPECT_STREQ(list[2].ConvertToChar(), "b");
  EXPECT_EQ(list.Locate("a", 1), 1);
  // The second argument is where the search begins: from position 2, the first "a" is passed over
  // and the one at 3 is found.
  EXPECT_EQ(list.Locate("a", 2), 3);
  EXPECT_EQ(list.Locate("b", 1), 2);
  EXPECT_EQ(list.Locate("c", 1), 0);
}

TEST(QelListValQelUnicodeString, AppendKeepsACopy) {
  QelListValQelUnicodeString list;
  QelUnicodeString item("before");
  list.Append(item);
  item = "after";
  EXPECT_STREQ(list[1].ConvertToChar(), "before");
}

TEST(QelListValQelUnicodeString, RemoveAllEmpties) {
  // Both memory modes must give the same visible result, an empty list that accepts new items.
  for (auto memory : {QelCollec::KeepMemory, QelCollec::ReleaseMemory}) {
    QelListValQelUnicodeString list;
    list.Append("a");
    list.RemoveAll(memory);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Locate("a", 1), 0);
    list.Append("b");
    EXPECT_EQ(list.Size(), 1);
  }
}

TEST(QelListValQelUnicodeString, CopiesAreIndependent) {
  QelListValQelUnicodeString list;
  list.Append("a");
  QelListValQelUnicodeString copy(list);
  QelListValQelUnicodeString assigned;
  // The old item shows that assignment replaces the contents instead of adding to them.
  assigned.Append("old");
  assigned = list;
  list.Append("b");
  EXPECT_EQ(copy.Size(), 1);
  EXPECT_EQ(assigned.Size(), 1);
  EXPECT_STREQ(assigned[1].ConvertToChar(), "a");
}

}  // namespace
