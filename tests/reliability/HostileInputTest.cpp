// Hostile input: huge and binary strings, huge lists, non-finite numbers and
// the extreme values of every numeric property. Each gets its documented
// result and nothing is lost.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "support/ManagerFixture.h"
#include "support/ReportText.h"
#include "support/ScratchFolder.h"

namespace {

// 1 MiB cycling through every byte from 0x01 to 0xFF: no valid UTF-8 in it,
// so every byte is read as its Windows-1252 character and written back as
// itself.
std::string EveryByte() {
  std::string bytes(1 << 20, '\0');
  // Zero is left out because c_str() would end the text there. The values run 1, 2, up to 255 and
  // start again at i = 255; the last byte, at i = 1048575, is 16.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(1 + i % 255);
  }
  return bytes;
}

class HostileInput : public ManagerTest {
 protected:
  // As a member it is built after the ManagerTest base and destroyed before it, and GoogleTest
  // makes a new fixture for each test.
  ScratchFolder folder{ScratchFolder::ForThisTest("hostile")};
};

TEST_F(HostileInput, MebibyteStringsOfEveryByteSurviveUnchanged) {
  const std::string bytes = EveryByte();
  const QelUnicodeString text(bytes.c_str());
  // Checked first: the later comparisons mean nothing unless the text itself converts back to the
  // same bytes.
  ASSERT_EQ(std::string(text.ConvertToChar()), bytes);

  ASSERT_EQ(m->Create_element(), S_OK);
  m->PutToCurrentUID(text);
  m->PutToCurrentName(text);
  m->PutToCurrentEdgeTypeDesign(text);
  // The same text serves as key and value, so the lookup below has to match a mebibyte key under a
  // mebibyte UID.
  m->PutToCurrentValue(text, text);
  m->PutToCurrentChildrenList(text);
  ASSERT_EQ(m->AddCurrentInElementList(), S_OK);

  QelUnicodeString name, design, value;
  EXPECT_EQ(m->GetName(text, name), S_OK);
  EXPECT_EQ(m->GetEdgeTypeDesign(text, design), S_OK);
  EXPECT_EQ(m->GetValue(text, text, value), S_OK);
  EXPECT_EQ(std::string(name.ConvertToChar()), bytes);
  EXPECT_EQ(std::string(design.ConvertToChar()), bytes);
  EXPECT_EQ(std::string(value.ConvertToChar()), bytes);
  PyxIdCardElement* e = nullptr;
  ASSERT_EQ(m->Find_element(text, e), S_OK);
  EXPECT_EQ(e->FindChild(text), S_OK);

  // Written into a report as they are, byte for byte.
  m->PutToRootName("Hostile");
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  // No root UID was set, hence the two spaces after "UID:". The literal is split after B0 because
  // a following 1 would be read as part of the escape.
  const std::string expected = ReportBanner("IdCard_Hostile.txt") +
                               "ROOT: Hostile, UID:  \n\nElement n\xB0"
                               "1: UID:" +
                               bytes + "\n\t" + bytes + ":" + bytes + "\n\n";
  // EXPECT_TRUE on a comparison, since EXPECT_EQ would print megabytes of binary text on failure.
  EXPECT_TRUE(ReadFileBytes("IdCard_Hostile.txt") == AsReportFile(expected));
}

TEST_F(HostileInput, InvalidUtf8IsKeptAsWindows1252) {
  // In order: bytes that UTF-8 does not use, an overlong zero, a surrogate, a code point past
  // U+10FFFF (F4 90 80 80 would be U+110000), a cut-off sequence and two stray continuation bytes.
  const char* invalid[] = {"\xFF\xFE",         "\xC0\x80", "\xED\xA0\x80",
                           "\xF4\x90\x80\x80", "\xE2\x82", "\x80\xBF"};
  for (const char* bytes : invalid) {
    File(bytes);
    m->PutToCurrentValue("k", bytes);
    QelUnicodeString value;
    EXPECT_EQ(m->GetValue(bytes, "k", value), S_OK);
    EXPECT_STREQ(value.ConvertToChar(), bytes);
  }
}

TEST_F(HostileInput, HundredThousandPairsOnOneElement) {
  File("U");
  const int pairs = 100000;
  for (int i = 0; i < pairs; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_EQ(m->PutToCurrentValue(("key" + n).c_str(), ("value" + n).c_str()),
              S_OK);
  }
  QelUnicodeString value;
  EXPECT_EQ(m->GetValue("U", "key99999", value), S_OK);
  EXPECT_STREQ(value.ConvertToChar(), "value99999");
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  // The root name was left empty, so nothing stands between "IdCard_" and ".txt".
  const std::string text = ReadFileBytes("IdCard_.txt");
  EXPECT_NE(text.find("\tkey0:value0"), std::string::npos);
  EXPECT_NE(text.find("\tkey99999:value99999"), std::string::npos);
}

TEST_F(HostileInput, MillionChildrenOnOneElement) {
  File("U");
  const int count = 1000000;
  for (int i = 0; i < count; ++i) {
    // Just two texts, half a million times each: the size check below fails if repeated children
    // are merged.
    ASSERT_EQ(m->PutToCurrentChildrenList(i % 2 == 0 ? "FACE" : "EDGE"), S_OK);
  }
  m->PutToCurrentChildrenList("last");
  QelListValQelUnicodeString children;
  ASSERT_EQ(m->GetChildrenList("U", &children), S_OK);
  ASSERT_EQ(children.Size(), count + 1);
  // The list counts from 1, so the child added last sits at count + 1.
  EXPECT_STREQ(children[count + 1].ConvertToChar(), "last");
  PyxIdCardElement* e = nullptr;
  m->Find_element("U", e);
  EXPECT_EQ(e->FindChild("last"), S_OK);
}

TEST_F(HostileInput, NonFiniteAndExtremeNumbersPassThrough) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  File("U");
  m->PutToCurrentVolume(nan);
  m->PutToCurrentArea(inf);
  m->PutToCurrentLength(-inf);
  double centroid[3] = {DBL_MAX, -DBL_MAX, DBL_MIN};
  m->PutToCurrentCentroid(centroid);
  m->PutToCurrentColor(INT_MIN, INT_MAX, 0);
  m->PutToCurrentVisible(255);
  PyxIdCardElement* e = nullptr;
  m->Find_element("U", e);
  for (short code : {short{SHRT_MIN}, short{SHRT_MAX}}) {
    // The second pass leaves SHRT_MAX as the code, which has no kind name; that is why the listing
    // below shows nothing after "Type element:".
    e->PutTypeOfElement(code);
    short back = 0;
    e->GetTypeOfElement(back);
    EXPECT_EQ(back, code);
  }

  double volume = 0, area = 0, length = 0, c[3];
  m->GetVolume("U", volume);
  m->GetArea("U", area);
  m->GetLength("U", length);
  m->GetCentroid("U", c);
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(volume));
  EXPECT_EQ(area, inf);
  EXPECT_EQ(length, -inf);
  EXPECT_EQ(c[0], DBL_MAX);
  EXPECT_EQ(c[2], DBL_MIN);

  // The listing prints them as the platform's printf does.
  char expected[4096];
  // DBL_MAX takes 309 digits before the point, so the two large centroid values need over 600
  // characters; the buffer has room for them. DBL_MIN prints as 0.000000.
  std::snprintf(expected, sizeof expected,
                "Name: ; UID: U; Type element: ; Volume = %lf; Area = %lf; "
                "Length = %lf; Centroid =  %lf  ,  %lf  ,  %lf; Visible = 255; "
                "Color: Red = -2147483648, Green = 2147483647, Blue = 0. \n",
                nan, inf, -inf, DBL_MAX, -DBL_MAX, DBL_MIN);
  EXPECT_EQ(Listing(), expected);
}

TEST_F(HostileInput, EveryRefusedCharacterIsRefusedAlone) {
  File("U");
  std::string refused = "/\\:<>\"|?*";
  // Adds the 31 control characters 1 to 31 to the nine printable ones. Zero cannot be tried, as it
  // would end the name.
  for (char c = 1; c < 0x20; ++c) refused += c;
  for (char c : refused) {
    const std::string name = std::string("part") + c + "name";
    m->PutToRootName(name.c_str());
    // The code is printed as a number because a control character would not show in the message.
    EXPECT_EQ(m->CreateIdCard(), E_FAIL) << static_cast<int>(c);
    EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), E_FAIL);
    m->PutToCurrentValue("Name", name.c_str());
  }
  // The element's first "Name" pair was the first refused name.
  EXPECT_EQ(m->CreateIdCardForCurrent(), E_FAIL);
  // A refused name must not leave even an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
