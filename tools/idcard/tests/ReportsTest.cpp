// The idcard tool's reports, through the real binary: whole or not at all,
// whatever stops a run, and names from the file kept out of the reports'
// structure and out of the file system's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// --- Reports whole or absent ---

class Reports : public ::testing::Test {
 protected:
  Reports()
      : scratch(ScratchFolder::ForThisTest("reports")),
        out(scratch.Path() / "out") {
    // The output folder is there before any run, so a test can plant files in it first and then
    // tell what a run left, changed or removed.
    fs::create_directories(out);
  }

  // Writes the sample part's card into out. The words in before go ahead of the tool on the
  // command line, which is how a test sets an environment variable for that run alone.
  int RunBracket(std::string& said, const std::string& before = "") {
    return RunIdCard(Quoted(PYX_SAMPLE_PART) + " --out " + Quoted(out), said,
                     before);
  }

  // Must stay declared before out: members are initialised in declaration order, and out's
  // initialiser calls scratch.Path().
  ScratchFolder scratch;
  const fs::path out;
};

TEST_F(Reports, ASecondReportThatCannotBeWrittenLeavesTheEarlierOnes) {
  WriteBytes(out / "IdCard_Bracket.txt", "an earlier run's card\n");
  // The second report belongs at area-centroid/IdCard_Bracket.txt, so a plain file under the
  // folder's name stops that report while the first could still be written.
  WriteBytes(out / "area-centroid", "a file where a folder should be\n");
  std::string said;
  EXPECT_EQ(RunBracket(said), 2);
  EXPECT_EQ(LineCount(said), 1) << said;
  EXPECT_EQ(ReadFileBytes((out / "IdCard_Bracket.txt").string()),
            "an earlier run's card\n");
  // An exact match on the two planted names also catches a temporary file the failed run forgot.
  EXPECT_EQ(Entries(out),
            (std::set<std::string>{"IdCard_Bracket.txt", "area-centroid"}));
}

TEST_F(Reports, AnInterruptedRunLeavesNothingOfItself) {
  WriteBytes(out / "IdCard_Bracket.txt", "an earlier run's card\n");
  std::string said;
  // The hook raises SIGINT once every report is written, before any is
  // moved into place.
  EXPECT_EQ(RunBracket(said, "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1"),
            128 + SIGINT);
  EXPECT_EQ(Entries(out), std::set<std::string>{"IdCard_Bracket.txt"});
  EXPECT_EQ(ReadFileBytes((out / "IdCard_Bracket.txt").string()),
            "an earlier run's card\n");
  // Unlike out, which the fixture makes, this folder does not exist yet: the run has to create it
  // and so has to take it away again.
  const fs::path fresh = scratch.Path() / "fresh";
  EXPECT_EQ(RunIdCard(Quoted(PYX_SAMPLE_PART) + " --out " + Quoted(fresh), said,
                      "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1"),
            128 + SIGINT);
  EXPECT_FALSE(fs::exists(fresh)) << "the folder the run made is gone too";
}

// The HTML report of every form is whole or absent as the others are: an
// interrupt or a folder that cannot hold it leaves no page, and an earlier
// run's page as it was.
TEST_F(Reports, AnHtmlReportIsWholeOrAbsent) {
  const std::string part = Quoted(PYX_SAMPLE_PART);
  const struct {
    std::string arguments;  // before --html
    std::string before;     // shell words before the tool
    int exitCode;
  } runs[] = {
      {part + " --out " + Quoted(out), "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1",
       128 + SIGINT},
      {"check " + part, "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1", 128 + SIGINT},
      {"compare " + part + " " + part, "PYX_IDCARD_INTERRUPT_BEFORE_COMMIT=1",
       128 + SIGINT},
  };
  const fs::path page = out / "report.html";
  for (const auto& run : runs) {
    SCOPED_TRACE(run.before + " " + run.arguments);
    // Written anew for each form, so a run that wrongly replaced the page cannot spoil the check
    // of the next.
    WriteBytes(page, "an earlier run's page\n");
    std::string said;
    const int code =
        RunIdCard(run.arguments + " --html " + Quoted(page), said, run.before);
    EXPECT_EQ(code, run.exitCode) << said;
    EXPECT_EQ(ReadFileBytes(page.string()), "an earlier run's page\n");
    std::set<std::string> left = Entries(out);
    left.erase("IdCard_Bracket.txt");  // the card form's, committed first
    left.erase("area-centroid");
    EXPECT_EQ(left, std::set<std::string>{"report.html"});
  }
  // A page where a folder stands, or under a file: one line, exit 2.
  std::string said;
  // The first path is an existing folder. The second lies below page, which the loop left as a
  // regular file, so the folder it would need cannot be made.
  for (const fs::path& bad : {out, page / "report.html"}) {
    EXPECT_EQ(RunIdCard("check " + part + " --html " + Quoted(bad), said), 2);
    EXPECT_EQ(LineCount(said), 1) << said;
  }
  EXPECT_EQ(ReadFileBytes(page.string()), "an earlier run's page\n");
  // The same path takes a report once nothing interrupts the run, so the refusals above came from
  // the interrupt or the bad path and not from the place itself.
  ASSERT_EQ(RunIdCard("check " + part + " --html " + Quoted(page), said), 0)
      << said;
  // rfind with position 0 can match only at the very start, so this asks whether the page begins
  // with the doctype.
  EXPECT_EQ(ReadFileBytes(page.string()).rfind("<!DOCTYPE html>", 0), 0U);
}

// Opening the report's name for writing would follow the link and overwrite its target. Moving a
// finished file onto the name replaces the link itself, which is what the checks on the target and
// on the link tell apart.
TEST_F(Reports, ASymlinkAtAReportsNameIsReplacedNotWrittenThrough) {
  const fs::path target = scratch.Path() / "elsewhere.txt";
  WriteBytes(target, "not the tool's\n");
  fs::create_symlink(target, out / "IdCard_Bracket.txt");
  std::string said;
  EXPECT_EQ(RunBracket(said), 0) << said;
  EXPECT_EQ(ReadFileBytes(target.string()), "not the tool's\n");
  EXPECT_FALSE(fs::is_symlink(out / "IdCard_Bracket.txt"));
  EXPECT_NE(ReadFileBytes((out / "IdCard_Bracket.txt").string())
                .find("ROOT: Bracket"),
            std::string::npos);
}

TEST_F(Reports, RunsSideBySideEachLeaveWholeFiles) {
  // One date for every run: the card carries the date it was written.
  const std::string date = "SOURCE_DATE_EPOCH=1767225600";
  // The command is spelled out here instead of going through RunIdCard because one shell has to
  // start all three runs in the background.
  const std::string run = date + " '" + std::string(PYX_IDCARD_EXE) + "' " +
                          Quoted(PYX_SAMPLE_PART) + " --out " + Quoted(out) +
                          " >/dev/null";
  // A wait without operands exits 0 whatever its jobs gave, so the status shows only that the
  // shell ran; the comparison with a run made alone judges the reports.
  const std::string both = "(" + run + " & " + run + " & " + run + " & wait)";
  ASSERT_EQ(std::system(both.c_str()), 0);
  std::string said;
  const fs::path alone = scratch.Path() / "alone";
  ASSERT_EQ(RunIdCard(Quoted(PYX_SAMPLE_PART) + " --out " + Quoted(alone), said,
                      date),
            0);
  for (const char* report :
       {"IdCard_Bracket.txt", "area-centroid/IdCard_Bracket.txt"}) {
    EXPECT_EQ(ReadFileBytes((out / report).string()),
              ReadFileBytes((alone / report).string()))
        << report;
  }
  // The card, the area-centroid folder and the card inside it; a temporary file left by one of the
  // three runs would raise the count.
  EXPECT_EQ(Entries(out).size(), 3U);
}

// --- Names from the file are data ---

// A one-box part whose product is called name, written by Open CASCADE.
void WriteNamedBox(const fs::path& file, const std::string& name) {
  // The application is one object shared by the whole process, so the document opened here is
  // closed at the end rather than piling up with each call.
  Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) doc;
  app->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const TDF_Label label =
      shapes->AddShape(BRepPrimAPI_MakeBox(10, 10, 10).Shape());
  // The true argument has the bytes decoded as UTF-8; without it each byte of a multi-byte letter
  // would become a character of its own.
  TDataStd_Name::Set(label, TCollection_ExtendedString(name.c_str(), true));
  STEPCAFControl_Writer writer;
  writer.SetNameMode(Standard_True);
  ASSERT_TRUE(writer.Transfer(doc, STEPControl_AsIs));
  ASSERT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
  app->Close(doc);
}

TEST_F(Reports, ProductNamesNoFileCanTakeStillGetTheirCards) {
  struct Case {
    const char* product;
    const char* report;  // as the library names it, Windows-1252
    const char* shown;   // the Name pair, Windows-1252
  };
  const Case cases[] = {
      {"x/../../outside", "IdCard_x_.._.._outside.txt", "x/../../outside"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "IdCard___.txt", "??"},
      {"\xD0\x9A\xD0\xB8\xD1\x80", "IdCard____.txt", "???"},
      {"Caf\xC3\xA9 <1>", "IdCard_Caf\xE9 _1_.txt", "Caf\xE9 <1>"},
  };
  WriteBytes(scratch.Path() / "IdCard_outside.txt", "beside the output\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    const fs::path file = scratch.Path() / "named.step";
    WriteNamedBox(file, c.product);
    // Removes the previous case's cards, which would otherwise break the exact listing below.
    fs::remove_all(out);
    std::string said;
    EXPECT_EQ(RunIdCard(Quoted(file) + " --out " + Quoted(out), said), 0);
    EXPECT_NE(said.find("cannot name a file"), std::string::npos) << said;
    EXPECT_EQ(Entries(out), (std::set<std::string>{
                                c.report, "area-centroid",
                                std::string("area-centroid/") + c.report}));
    EXPECT_NE(ReadFileBytes((out / c.report).string())
                  .find(std::string("\tName:") + c.shown + "\n"),
              std::string::npos);
  }
  EXPECT_EQ(ReadFileBytes((scratch.Path() / "IdCard_outside.txt").string()),
            "beside the output\n");
}

TEST_F(Reports, ControlCharactersInNamesCannotForgeLines) {
  std::string text = ReadFileBytes(PYX_SAMPLE_PART);
  const std::string hole = "'Hole 1'";
  text.replace(text.find(hole), hole.size(),
               "'Hole 1\\X2\\000A001B\\X0\\Element n\\S\\099: UID:FORGED'");
  const fs::path file = scratch.Path() / "forged.step";
  WriteBytes(file, text);
  std::string said;
  ASSERT_EQ(RunIdCard(Quoted(file) + " --out " + Quoted(out), said), 0) << said;
  const std::string card = ReadFileBytes((out / "IdCard_Bracket.txt").string());
  // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
  // the two nines included.
  EXPECT_EQ(card.find("\nElement n\xB0"
                      "99"),
            std::string::npos)
      << card;
  EXPECT_EQ(card.find('\x1B'), std::string::npos);
  // The line feed and the escape character have each become a space, hence the two spaces, and the
  // forged text stays inside the Name line.
  EXPECT_NE(card.find("\tName:Hole 1  Element n\xB0"
                      "99: UID:FORGED\n"),
            std::string::npos);
}

}  // namespace

}  // namespace idcard
