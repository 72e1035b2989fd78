/*
 * Checks how QelUnicodeString reads bytes into text and writes them out again. A table of inputs
 * runs through one parameterized test, and single tests cover null input, comparison, joining,
 * copying and a copy that runs out of memory. Bytes that form no valid UTF-8 are expected to be
 * read as Windows-1252 characters, and characters that Windows-1252 lacks come out of
 * ConvertToChar as a question mark. The memory test arms QelMemoryWatch and has to disarm it
 * before its last check.
 */
#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>

namespace {

struct TextCase {
  const char* name;
  const char* input;
  const char* utf8;
  const char* narrow;  // Windows-1252
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextConversion : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextConversion, ReadsUtf8AndWritesWindows1252) {
  const TextCase& c = GetParam();
  QelUnicodeString s(c.input);
  EXPECT_EQ(std::string(s.ConvertToUTF8()), c.utf8);
  EXPECT_EQ(std::string(s.ConvertToChar()), c.narrow);
  EXPECT_EQ(std::string(static_cast<const char*>(s)), c.narrow);
}

// TruncatedSequence, traced: E2 82 lacks its third byte, so E2 is read as U+00E2 (C3 A2) and 82 as
// U+201A (E2 80 9A). Literals are split before a letter such as e because a hex escape takes in
// each hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextConversion,
    ::testing::Values(
        TextCase{"Ascii", "Bracket-01 :;", "Bracket-01 :;", "Bracket-01 :;"},
        TextCase{"Empty", "", "", ""},
        TextCase{"Latin1FromUtf8",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e",
                 "Gr\xFC\xDF"
                 "e"},
        TextCase{"DegreeSign", "n\xC2\xB0", "n\xC2\xB0", "n\xB0"},
        TextCase{"EuroFromUtf8", "\xE2\x82\xAC", "\xE2\x82\xAC", "\x80"},
        TextCase{"InvalidByteIsWindows1252", "n\xB0", "n\xC2\xB0", "n\xB0"},
        TextCase{"InvalidEuroByte", "\x80", "\xE2\x82\xAC", "\x80"},
        TextCase{"UndefinedByteRoundTrips", "\x81", "\xC2\x81", "\x81"},
        TextCase{"TruncatedSequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A",
                 "\xE2\x82"},
        TextCase{"OverlongSlash", "\xC0\xAF", "\xC3\x80\xC2\xAF", "\xC0\xAF"},
        TextCase{"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC",
                 "\xED\xA0\x80"},
        TextCase{"UnmappableGreek", "\xCE\xA9", "\xCE\xA9", "?"},
        TextCase{"UnmappableEmoji",
                 "a\xF0\x9F\x98\x80"
                 "b",
                 "a\xF0\x9F\x98\x80"
                 "b",
                 "a?b"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
      return std::string(info.param.name);
    });

TEST(QelUnicodeString, NullPointerGivesTheEmptyString) {
  QelUnicodeString s(nullptr);
  EXPECT_STREQ(s.ConvertToChar(), "");
  // A non-empty text first, so that the null assignment is seen to clear it.
  s = "x";
  s = static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.ConvertToChar(), "");
}

TEST(QelUnicodeString, EqualityAndHashFollowTheText) {
  const QelUnicodeString a("UID-1");
  const QelUnicodeString b("UID-1");
  const QelUnicodeString c("UID-2");
  EXPECT_EQ(a != b, 0);
  EXPECT_NE(a != c, 0);
  EXPECT_EQ(a.ComputeHashKey(), b.ComputeHashKey());
  // Holds for this pair; an unsigned hash cannot differ for all pairs of texts.
  EXPECT_NE(a.ComputeHashKey(), c.ComputeHashKey());
  // The same character read from UTF-8 and from Windows-1252 is one text.
  EXPECT_EQ(QelUnicodeString("\xC2\xB0") != QelUnicodeString("\xB0"), 0);
}

TEST(QelUnicodeString, JoinsTexts) {
  const QelUnicodeString root("Bracket");
  EXPECT_STREQ(("IdCard_" + root + ".txt").ConvertToChar(),
               "IdCard_Bracket.txt");
  // Each operand is decoded by itself, one as UTF-8 and one as Windows-1252, before they are
  // joined.
  EXPECT_STREQ((QelUnicodeString("\xC3\xA9") + "\xE9").ConvertToChar(),
               "\xE9\xE9");
}

TEST(QelUnicodeString, CopiesAreIndependent) {
  QelUnicodeString original("caf\xC3\xA9");
  QelUnicodeString copy(original);
  QelUnicodeString assigned;
  assigned = original;
  original = "tea";
  EXPECT_STREQ(copy.ConvertToChar(), "caf\xE9");
  EXPECT_STREQ(assigned.ConvertToChar(), "caf\xE9");
  EXPECT_STREQ(original.ConvertToChar(), "tea");
  QelUnicodeString& self = assigned;
  assigned = self;
  EXPECT_STREQ(assigned.ConvertToChar(), "caf\xE9");
}

TEST(QelUnicodeString, FailedCopyLeavesTheTargetAsItWas) {
  const QelUnicodeString longText(std::string(100, 'x').c_str());
  QelUnicodeString target("kept");
  // longText and target exist by now, so the first allocation to fail is the one inside the
  // assignment.
  QelMemoryWatch::FailAt(1);
  EXPECT_THROW(target = longText, std::bad_alloc);
  QelMemoryWatch::Disarm();
  EXPECT_STREQ(target.ConvertToChar(), "kept");
}

}  // namespace
