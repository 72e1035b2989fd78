// The rules for text taken from a STEP file: control characters become
// spaces, units get one spelling, and a product name becomes a name the
// library files a report under.

#include <gtest/gtest.h>

#include <string>

#include "part/FileText.h"
#include "print/Console.h"
#include "print/ReportName.h"

namespace idcard {

namespace {

// One control character gives one space, counted by character and not by byte: the two bytes C2 85
// become a single space, while C2 A0, with the same lead byte, is kept.
TEST(FileText, ControlCharactersBecomeSpaces) {
  const struct {
    std::string from, to;
  } cases[] = {
      {"Hole 1", "Hole 1"},
      {"a\nb\rc\td", "a b c d"},
      {"\x1b[31mred", " [31mred"},
      {"del\x7f", "del "},
      {"c1 \xC2\x85 next line", "c1   next line"},
      {"kept \xC2\xA0 \xC3\xA9 \xE6\x97\xA5",
       "kept \xC2\xA0 \xC3\xA9 \xE6\x97\xA5"},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanFileText(c.from), c.to) << c.from;
}

// Case is ignored, and a unit outside the known spellings is lowercased and passed through, as
// "Furlong" shows.
TEST(FileText, EachUnitHasOneSpelling) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"millimetre", "mm"},   {"MILLIMETRE", "mm"}, {"MM", "mm"},
      {"millimeter", "mm"},   {"INCH", "in"},       {"inch", "in"},
      {"metre", "m"},         {"M", "m"},           {"centimetre", "cm"},
      {"FOOT", "ft"},         {"feet", "ft"},       {"micrometre", "um"},
      {"Furlong", "furlong"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalUnit(c.from), c.to) << c.from;
}

// Each replaced character leaves one underscore, so two three-byte characters outside Windows-1252
// give "__", not six. Dots stay, but slashes do not, and 300 characters are cut to 200.
TEST(ReportName, KeepsWhatTheLibraryFiles) {
  const struct {
    std::string product, report;
  } cases[] = {
      {"Bracket", "Bracket"},
      {"x/../../outside", "x_.._.._outside"},
      {"a\\b:c<d>e\"f|g?h*", "a_b_c_d_e_f_g_h_"},
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},  // in 1252
      {"\xE6\x97\xA5\xE6\x9C\xAC", "__"},
      {"\xD0\x9A\xD0\xB8", "__"},
      {std::string(300, 'x'), std::string(200, 'x')},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportNameFor(c.product), c.report) << c.product;
}

TEST(Console, ControlCharactersAreShownEscaped) {
  // The literal is split after \x9B because a hex escape would otherwise take in the following d.
  // The expected \x9b names the code point, not its two UTF-8 bytes.
  EXPECT_EQ(Shown("a\nb\tc\x1b[0m\xC2\x9B"
                  "d \xC3\xA9"),
            "a\\nb\\tc\\x1b[0m\\x9bd \xC3\xA9");
}

}  // namespace

}  // namespace idcard
