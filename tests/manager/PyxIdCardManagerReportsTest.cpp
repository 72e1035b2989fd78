/*
 * Checks the text reports of the manager byte for byte: the ID card of all filed elements, the
 * area and centroid report, the ID card of the current element and the console listing. Each test
 * fills elements through the manager, runs a report and compares the file or the captured text
 * with an expected string. The first two reports take their file name from the root name and so
 * overwrite each other, while the current element's report is named by its "Name" pair. A failing
 * result does not mean that no file exists: some failures leave a partial report, but a refused
 * name must leave nothing.
 */
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ManagerFixture.h"
#include "support/ReportText.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a folder of its own, as reports go to the current
// directory.
class ReportTest : public ManagerTest {
 protected:
  static std::string Read(const char* fileName) {
    return ReadFileBytes(fileName);
  }
  // Used to prove that a refused name created no file at all, under whatever name it might have
  // appeared.
  bool FolderIsEmpty() const { return fs::is_empty(folder.Path()); }

  // An element with these pairs, filed under uid.
  void FileWithPairs(
      const char* uid,
      std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // Filing also leaves the element current, which is why the pairs can be added through the
    // current family.
    File(uid);
    for (const auto& pair : pairs)
      m->PutToCurrentValue(pair.first, pair.second);
  }

  ScratchFolder folder{ScratchFolder::ForThisTest("reports")};
};

TEST_F(ReportTest, IdCardListsEveryFiledElementInFilingOrder) {
  m->PutToRootName("Bracket");
  m->PutToRootUID("R-1");
  FileWithPairs("E1", {{"Name", "Plate"}, {"Material", "Steel"}});
  FileWithPairs("E2", {{"Name", "Rib"}});
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  // The literals are split after \xB0 because a hex escape takes in all hex digits that follow it;
  // joined, the element number would be read as part of the escape.
  EXPECT_EQ(Read("IdCard_Bracket.txt"),
            AsReportFile(ReportBanner("IdCard_Bracket.txt") +
                         "ROOT: Bracket, UID: R-1 \n\n"
                         "Element n\xB0"
                         "1: UID:E1\n\tName:Plate\n\tMaterial:Steel\n\n"
                         "Element n\xB0"
                         "2: UID:E2\n\tName:Rib\n\n"));
}

TEST_F(ReportTest, DegreeSignIsOneByte) {
  FileWithPairs("E1", {});
  m->CreateIdCard();
  const std::string text = Read("IdCard_.txt");
  const std::size_t at = text.find("Element n");
  ASSERT_NE(at, std::string::npos);
  // "Element n" is 9 characters long, so the two bytes from there must be B0 and the digit 1. In
  // UTF-8 the sign would take both places, as C2 B0.
  EXPECT_EQ(text.substr(at + 9, 2),
            "\xB0"
            "1");
}

TEST_F(ReportTest, EmptyRootNameGivesIdCardTxt) {
  FileWithPairs("E1", {{"a", "1"}});
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  EXPECT_EQ(Read("IdCard_.txt"),
            AsReportFile(ReportBanner("IdCard_.txt") + "ROOT: , UID:  \n\n"
                                                       "Element n\xB0"
                                                       "1: UID:E1\n\ta:1\n\n"));
}

TEST_F(ReportTest, EmptyTableReportsFail) {
  m->PutToRootName("Empty");
  m->PutToRootUID("R");
  // An empty table is reported as a failure, yet the banner and the root line are still written,
  // as the next check shows.
  EXPECT_EQ(m->CreateIdCard(), E_FAIL);
  EXPECT_EQ(Read("IdCard_Empty.txt"),
            AsReportFile(ReportBanner("IdCard_Empty.txt") +
                         "ROOT: Empty, UID: R \n\n"));
  EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), E_FAIL);
  // Checked before reading, so that the empty text below means an emptied file and not a missing
  // one. The area report opens the same name and has no element to write.
  EXPECT_TRUE(fs::exists("IdCard_Empty.txt"));
  EXPECT_EQ(Read("IdCard_Empty.txt"), "");
  HRESULT listed = S_OK;
  EXPECT_EQ(Listing(&listed), "");
  EXPECT_EQ(listed, E_FAIL);
}

TEST_F(ReportTest, BlocksWithoutPairsOrOutOfStep) {
  FileWithPairs("none", {});
  File("unequal");
  PyxIdCardElement* e = nullptr;
  // Key and value lists are filled separately on the element itself, because the manager's setter
  // adds a key together with its value.
  m->Find_element("unequal", e);
  e->PutKeyList("a");
  e->PutKeyList("b");
  e->PutValueList("1");
  FileWithPairs("last", {{"k", "v"}});
  // Two keys against one value do not fail the report. The block shrinks to its heading and even
  // lacks the blank line that ends the others, and the element after it is written normally.
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  EXPECT_EQ(Read("IdCard_.txt"), AsReportFile(ReportBanner("IdCard_.txt") +
                                              "ROOT: , UID:  \n\n"
                                              "Element n\xB0"
                                              "1: UID:none\n\n"
                                              "Element n\xB0"
                                              "2: UID:unequal\n"
                                              "Element n\xB0"
                                              "3: UID:last\n\tk:v\n\n"));
}

TEST_F(ReportTest, AreaAndCentroidReplacesTheIdCard) {
  m->PutToRootName("Bracket");
  File("E1");
  // This report prints the name property, not a "Name" pair as the ID card does, so the second
  // element gets an empty part name.
  m->PutToCurrentName("Plate");
  m->PutToCurrentArea(2.5);
  double centroid[3] = {1, -2, 0.125};
  m->PutToCurrentCentroid(centroid);
  File("E2");  // never given area or centroid
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), S_OK);
  EXPECT_EQ(Read("IdCard_Bracket.txt"),
            AsReportFile("Part name: Plate\nArea:2.500000\nX CdG:1.000000\n"
                         "Y CdG:-2.000000\nZ CdG:0.125000.\n"
                         "Part name: \nArea:-9999.000000\nX CdG:-9999.000000\n"
                         "Y CdG:-9999.000000\nZ CdG:-9999.000000.\n"));
}

TEST_F(ReportTest, ConsoleListingShowsEveryScalarProperty) {
  File("E1");
  m->PutToCurrentName("Plate");
  m->PutToCurrentTypeOfElement(ElemFace);
  // The byte must be printed as the number 200 and not as a character.
  m->PutToCurrentVisible(200);
  m->PutToCurrentVolume(1.5);
  // A length of 0 is a real value and prints as 0.000000, unlike -9999.000000 for a length never
  // set.
  m->PutToCurrentLength(0);
  m->PutToCurrentColor(255, 0, -1);
  File("E2");
  // Kind 6 has no name, so the listing leaves the type empty and still succeeds. An element
  // without a kind would show PART.
  m->PutToCurrentTypeOfElement(static_cast<TypeOfElement>(6));
  HRESULT result = E_FAIL;
  EXPECT_EQ(Listing(&result),
            "Name: Plate; UID: E1; Type element: FACE; Volume = 1.500000; "
            "Area = -9999.000000; Length = 0.000000; Centroid =  -9999.000000"
            "  ,  -9999.000000  ,  -9999.000000; Visible = 200; Color: Red = "
            "255, Green = 0, Blue = -1. \n"
            "Name: ; UID: E2; Type element: ; Volume = -9999.000000; "
            "Area = -9999.000000; Length = -9999.000000; Centroid =  "
            "-9999.000000  ,  -9999.000000  ,  -9999.000000; Visible = 0; "
            "Color: Red = -9999, Green = -9999, Blue = -9999. \n");
  EXPECT_EQ(result, S_OK);
}

TEST_F(ReportTest, LongTextsAndManyElementsAreWrittenWhole) {
  // Texts from empty to longer than any block the reports gather at once.
  m->PutToRootName("Long");
  std::string idCard = ReportBanner("IdCard_Long.txt") + "ROOT: Long, UID:  \n\n";
  std::string areas, listing;
  for (int i = 0; i < 40; ++i) {
    const std::string uid = "E" + std::to_string(i);
    // Lengths grow in steps of 499 from 0 to 39 * 499 = 19461 characters. The letter changes with
    // each element, so text that is cut or lands in a neighbouring block is noticed.
    const std::string text(static_cast<std::size_t>(i) * 499,
                           static_cast<char>('a' + i % 26));
    // Runs from -20 to 38.5 in steps of 1.5, which a double holds exactly, so std::to_string gives
    // the expected six decimals without rounding doubts.
    const double area = i * 1.5 - 20;
    File(uid.c_str());
    m->PutToCurrentName(text.c_str());
    m->PutToCurrentValue("Text", text.c_str());
    m->PutToCurrentArea(area);
    idCard += "Element n\xB0" + std::to_string(i + 1) + ": UID:" + uid +
              "\n\tText:" + text + "\n\n";
    areas += "Part name: " + text + "\nArea:" + std::to_string(area) +
             "\nX CdG:-9999.000000\nY CdG:-9999.000000\nZ CdG:-9999.000000.\n";
    listing += "Name: " + text + "; UID: " + uid +
               "; Type element: PART; Volume = -9999.000000; Area = " +
               std::to_string(area) +
               "; Length = -9999.000000; Centroid =  -9999.000000  ,  "
               "-9999.000000  ,  -9999.000000; Visible = 0; Color: Red = "
               "-9999, Green = -9999, Blue = -9999. \n";
  }
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  EXPECT_EQ(Read("IdCard_Long.txt"), AsReportFile(idCard));
  EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), S_OK);
  EXPECT_EQ(Read("IdCard_Long.txt"), AsReportFile(areas));
  EXPECT_EQ(Listing(), listing);
}

TEST_F(ReportTest, CurrentElementReportIsNamedByItsNamePair) {
  ASSERT_EQ(m->Create_element(), S_OK);
  // The name property must not decide the file name; that comes from the "Name" pair, here Bolt.
  m->PutToCurrentName("Not this");
  m->PutToCurrentValue("Name", "Bolt");
  m->PutToCurrentValue("Material", "Steel");
  EXPECT_EQ(m->CreateIdCardForCurrent(), S_OK);
  EXPECT_EQ(Read("IdCard_Bolt.txt"),
            AsReportFile(ReportBanner("IdCard_Bolt.txt") +
                         "Element n\xB0"
                         "1:\n"
                         "\tName:Bolt\n\tMaterial:Steel\n\n"));
}

TEST_F(ReportTest, CurrentElementReportWithoutPairsOrElement) {
  ASSERT_EQ(m->Create_element(), S_OK);
  // A current element without pairs is a success: the heading is followed by the blank line that
  // closes a block.
  EXPECT_EQ(m->CreateIdCardForCurrent(), S_OK);  // no "Name" pair
  EXPECT_EQ(Read("IdCard_.txt"),
            AsReportFile(ReportBanner("IdCard_.txt") + "Element n\xB0"
                                                       "1:\n\n"));
  PyxIdCardManager::DeleteInstance(&owner);
  // The pointer must be fetched again because the old instance is gone. The new one has no current
  // element, so the report fails after writing the heading, and the file ends without the closing
  // blank line.
  m = PyxIdCardManager::GetInstance(&owner);
  EXPECT_EQ(m->CreateIdCardForCurrent(), E_FAIL);  // no current element
  EXPECT_EQ(Read("IdCard_.txt"),
            AsReportFile(ReportBanner("IdCard_.txt") + "Element n\xB0"
                                                       "1:\n"));
}

TEST_F(ReportTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // Covers path separators, the colon of drives and streams, wildcards and other reserved marks,
  // and control characters up to \x1F. The last entry is valid UTF-8 and is refused for its
  // encoding alone.
  const char* refused[] = {"a/b",        "a\\b",      "C:x",
                           "a:stream",   "a<b",       "a>b",
                           "a\"b",       "a|b",       "a?b",
                           "a*b",        "tab\there", "\x01",
                           "line\nfeed", "\x1F",      "sub/../x",
                           "\xCE\xA9"};  // a character Windows-1252 lacks
  // A filed element is needed here, since an empty table would make both root reports fail
  // whatever the name.
  FileWithPairs("E1", {{"Name", "x"}});
  for (const char* name : refused) {
    m->PutToRootName(name);
    EXPECT_EQ(m->CreateIdCard(), E_FAIL) << name;
    EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), E_FAIL) << name;
    // A new element for each name, because the first "Name" pair wins and later ones on the same
    // element would be ignored.
    ASSERT_EQ(m->Create_element(), S_OK);
    m->PutToCurrentValue("Name", name);
    EXPECT_EQ(m->CreateIdCardForCurrent(), E_FAIL) << name;
  }
  EXPECT_TRUE(FolderIsEmpty());
  // Characters that are plain on every platform pass.
  m->PutToRootName("Bracket v2 (copy) #1 caf\xC3\xA9");
  EXPECT_EQ(m->CreateIdCard(), S_OK);
  // The root name is given in UTF-8. The file is accepted with the accented letter either as the
  // single byte E9 or as the pair C3 A9.
  EXPECT_TRUE(
      fs::exists("IdCard_Bracket v2 (copy) #1 caf\xE9.txt") ||
      fs::exists(fs::u8path("IdCard_Bracket v2 (copy) #1 caf\xC3\xA9.txt")));
}

#if !defined(_WIN32)
// Windows has no device that refuses writes the way /dev/full does.
TEST_F(ReportTest, FailedWritesAreFailures) {
  m->PutToRootName("Full");
  FileWithPairs("E1", {{"Name", "x"}});
  // The link makes the report open normally and fail only when its data is written out. Buffered
  // output may show that error as late as the flush or close, so those results count too.
  fs::create_symlink("/dev/full", "IdCard_Full.txt");
  EXPECT_EQ(m->CreateIdCard(), E_FAIL);
  EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), E_FAIL);
  m->PutToCurrentValue("Name", "x");  // the first pair names it: IdCard_x.txt
  fs::create_symlink("/dev/full", "IdCard_x.txt");
  EXPECT_EQ(m->CreateIdCardForCurrent(), E_FAIL);
}
#endif

TEST_F(ReportTest, UnopenableFileIsAFailure) {
  m->PutToRootName("Folder");
  FileWithPairs("E1", {{"Name", "x"}});
  // A folder under the report's name makes opening the file fail. The element filed above rules
  // out the empty table as the cause.
  fs::create_directory("IdCard_Folder.txt");
  EXPECT_EQ(m->CreateIdCard(), E_FAIL);
  EXPECT_EQ(m->FlushAllElementsAreaAndCentroid(), E_FAIL);
}

}  // namespace
