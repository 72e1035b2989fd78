// The idcard tool on the project's sample bracket (checked against its
// dimensions), on real parts written by other systems (checked against the
// validation properties they embed), and on files it must refuse.

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "HolePlate.h"
#include "ToolRun.h"
#include "part/FileDigest.h"
#include "part/StepPart.h"
#include "run/PartReading.h"
#include "run/options/OptionChecks.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

const MeasuredElement* Find(const StepPart& part, const std::string& uid) {
  for (const MeasuredElement& e : part.elements) {
    if (e.uid == uid) return &e;
  }
  return nullptr;
}

StepPart Read(const std::string& path) {
  StepPart part;
  std::string error;
  EXPECT_TRUE(ReadStepPart(path, part, error, nullptr))
      << path << ": " << error;
  return part;
}

// --- The sample bracket: a 100 x 60 x 8 plate, two holes of radius 5
// through it at (20, 12) and (80, 12), and a 100 x 8 x 30 rib on it at
// y 26..34. ---

struct Bracket {
  static constexpr double kHole = kPi * 5 * 5 * 8;  // each
  static constexpr double kVolume = 100 * 60 * 8 - 2 * kHole + 100 * 8 * 30;
  // The plate's faces, less the hole ends and the rib's footprint, plus the
  // hole walls and the rib's four other faces.
  static constexpr double kArea =
      2 * (100 * 60 + 100 * 8 + 60 * 8) - 2 * 2 * kPi * 25 - 100 * 8 +
      2 * 2 * kPi * 5 * 8 + 2 * (100 * 30 + 8 * 30) + 100 * 8;
  static double CentroidY() {
    return (100 * 60 * 8 * 30.0 - 2 * kHole * 12 + 100 * 8 * 30 * 30.0) /
           kVolume;
  }
  static double CentroidZ() {
    return (100 * 60 * 8 * 4.0 - 2 * kHole * 4 + 100 * 8 * 30 * 23.0) / kVolume;
  }
};

TEST(IdCardSamplePart, CountsKindsAndChildren) {
  const StepPart part = Read(PYX_SAMPLE_PART);
  EXPECT_EQ(part.rootName, "Bracket");
  EXPECT_EQ(part.units, "mm");
  EXPECT_EQ(part.Count(ElemPart), 1);
  EXPECT_EQ(part.Count(ElemBody), 1);
  EXPECT_EQ(part.Count(ElemSolid), 1);
  EXPECT_EQ(part.Count(ElemShell), 1);
  // Ten planar faces and two hole walls; 24 edges of the plate and rib, and
  // for each hole its two circles and its seam.
  EXPECT_EQ(part.Count(ElemFace), 12);
  EXPECT_EQ(part.Count(ElemEdge), 30);

  ASSERT_EQ(part.elements.front().uid, "PART-1");
  EXPECT_EQ(part.elements.front().kind, ElemPart);
  EXPECT_EQ(part.elements.front().children, std::vector<std::string>{"BODY-1"});
  EXPECT_EQ(Find(part, "BODY-1")->children,
            std::vector<std::string>{"SOLID-1"});
  EXPECT_EQ(Find(part, "SOLID-1")->children,
            std::vector<std::string>{"SHELL-1"});
  EXPECT_EQ(Find(part, "SHELL-1")->children.size(), 12U);
  // Every edge is the child of the two faces it bounds (a seam, of one).
  std::map<std::string, int> parents;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemFace) continue;
    for (const std::string& child : e.children) ++parents[child];
  }
  EXPECT_EQ(parents.size(), 30U);
  int seams = 0;
  for (const auto& [edge, count] : parents) {
    EXPECT_EQ(Find(part, edge)->kind, ElemEdge);
    seams += count == 1;
  }
  EXPECT_EQ(seams, 2);
}

TEST(IdCardSamplePart, MeasuresMatchTheDimensions) {
  const StepPart part = Read(PYX_SAMPLE_PART);
  for (const char* uid : {"PART-1", "BODY-1", "SOLID-1"}) {
    const MeasuredElement& e = *Find(part, uid);
    EXPECT_NEAR(e.volume, Bracket::kVolume, 1e-6 * Bracket::kVolume) << uid;
    EXPECT_NEAR(e.area, Bracket::kArea, 1e-6 * Bracket::kArea) << uid;
    EXPECT_NEAR(e.centroid[0], 50.0, 1e-6) << uid;
    EXPECT_NEAR(e.centroid[1], Bracket::CentroidY(), 1e-6) << uid;
    EXPECT_NEAR(e.centroid[2], Bracket::CentroidZ(), 1e-6) << uid;
    EXPECT_EQ(e.length, -9999.0) << uid;
  }
  const MeasuredElement& shell = *Find(part, "SHELL-1");
  EXPECT_NEAR(shell.area, Bracket::kArea, 1e-6 * Bracket::kArea);
  EXPECT_EQ(shell.volume, -9999.0);
  double faces = 0.0, holeWalls = 0.0;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemFace) faces += e.area;
    if (e.kind == ElemFace && e.name.rfind("Hole", 0) == 0) holeWalls += e.area;
    if (e.kind == ElemEdge) {
      EXPECT_GT(e.length, 0.0) << e.uid;
      EXPECT_EQ(e.area, -9999.0) << e.uid;
    }
  }
  EXPECT_NEAR(faces, Bracket::kArea, 1e-6 * Bracket::kArea);
  EXPECT_NEAR(holeWalls, 2 * 2 * kPi * 5 * 8, 1e-6);
}

TEST(IdCardSamplePart, NamesAndColoursAsWritten) {
  const StepPart part = Read(PYX_SAMPLE_PART);
  const std::array<int, 3> steel = {160, 162, 166}, blue = {40, 90, 200};
  EXPECT_EQ(part.elements.front().color, steel);
  std::set<std::string> holes;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemFace) continue;
    const bool hole = e.name.rfind("Hole", 0) == 0;
    if (hole) holes.insert(e.name);
    EXPECT_EQ(e.color, hole ? blue : steel) << e.uid << " " << e.name;
  }
  EXPECT_EQ(holes, (std::set<std::string>{"Hole 1", "Hole 2"}));
}

// The tool's main job on its sample: both reports byte for byte as committed
// (after a deliberate change of the reports, write them anew with
// "SOURCE_DATE_EPOCH=1767225600 idcard --out tools/idcard/tests/golden"). The
// date is fixed so that the card's Date pair is the committed one; its Tool
// pair names the version, which a new version writes anew.
TEST(IdCardSamplePart, ReportsAreTheCommittedOnes) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("golden"));
  std::string output;
  ASSERT_EQ(RunIdCard("'" + std::string(PYX_SAMPLE_PART) + "' --out '" +
                          scratch.Path().string() + "'",
                      output, "SOURCE_DATE_EPOCH=1767225600"),
            0)
      << output;
  for (const char* report :
       {"IdCard_Bracket.txt", "area-centroid/IdCard_Bracket.txt"}) {
    EXPECT_EQ(ReadFileBytes((scratch.Path() / report).string()),
              ReadFileBytes((fs::path(PYX_GOLDEN_DIR) / report).string()))
        << report;
  }
}

// Two files whose products have one name write one card file: the card of
// another file is kept and the run refused (exit 2, one line naming that
// file and what to do), while a re-run of the same file (the same name, or
// the same bytes under another) replaces it; another --out keeps both.
TEST(IdCardOfOneName, AnotherFilesCardIsKeptAndTheSameFilesReplaced) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("onename"));
  ASSERT_TRUE(WriteHolePlate("plate-a.step", 20.0));
  ASSERT_TRUE(WriteHolePlate("plate-b.step", 22.0));
  fs::copy_file("plate-a.step", "plate-a-copy.step");
  const fs::path card = scratch.Path() / "cards" / "IdCard_Plate.txt";
  std::string said;
  ASSERT_EQ(RunIdCard("plate-a.step --out cards", said), 0) << said;
  const std::string first = ReadFileBytes(card.string());
  ASSERT_NE(first.find("\tSource:plate-a.step\n"), std::string::npos);
  const struct {
    const char* file;
    int status;
    const char* source;  // the card's afterwards
  } runs[] = {
      {"plate-b.step", 2, "plate-a.step"},
      {"plate-a.step", 0, "plate-a.step"},
      {"plate-a-copy.step", 0, "plate-a-copy.step"},
      {"plate-b.step", 2, "plate-a-copy.step"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.file);
    EXPECT_EQ(RunIdCard(std::string(run.file) + " --out cards", said),
              run.status)
        << said;
    EXPECT_NE(ReadFileBytes(card.string())
                  .find("\tSource:" + std::string(run.source) + "\n"),
              std::string::npos);
    if (run.status == 0) continue;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("is the card of " + std::string(run.source) +
                        ", another file whose product has the same name; "
                        "give another --out"),
              std::string::npos)
        << said;
  }
  EXPECT_EQ(RunIdCard("plate-b.step --out other", said), 0) << said;
  EXPECT_NE(
      ReadFileBytes((scratch.Path() / "other" / "IdCard_Plate.txt").string())
          .find("\tSource:plate-b.step\n"),
      std::string::npos);
}

// The card's part ends with the run that wrote it: the tool, the date and
// the size and SHA-256 of the file it was read from.
TEST(IdCardOfOneName, TheCardNamesTheToolTheDateAndTheSourcesBytes) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("cardaudit"));
  ASSERT_TRUE(WriteHolePlate("plate.step", 20.0));
  FileDigest digest;
  std::string error, said;
  ASSERT_TRUE(FileDigest::Of("plate.step", digest, error)) << error;
  ASSERT_EQ(RunIdCard("plate.step", said, "SOURCE_DATE_EPOCH=1798191000"), 0)
      << said;
  const std::string card = ReadFileBytes("IdCard_Plate.txt");
  const std::string pairs = "\tTool:idcard " PYX_VERSION
                            "\n\tDate:2026-12-25T09:30:00Z\n\tSource size:" +
                            std::to_string(digest.bytes) +
                            "\n\tSource SHA-256:" + digest.sha256 + "\n\n";
  const std::size_t at = card.find(pairs);
  EXPECT_NE(at, std::string::npos) << card;
  // On the part's element, the first, alone.
  EXPECT_LT(at, card.find("Element ", card.find("Element ") + 1));
  EXPECT_EQ(card.find("\tTool:", at + 1), std::string::npos);
}

// --- Real parts written by other systems ---

fs::path SharedStep() { return fs::path(PYX_SHARED_STEP_DIR); }

struct RealFile {
  const char* file;
  const char* product;
};

class RealParts : public ::testing::TestWithParam<RealFile> {
 protected:
  void SetUp() override {
    if (!fs::is_directory(SharedStep())) {
      GTEST_SKIP() << "no shared STEP parts at " << SharedStep()
                   << ": the real-file checks are skipped";
    }
  }
};

void PrintTo(const RealFile& f, std::ostream* os) { *os << f.file; }

// The one embedded value known to be off by more than the tolerance: the
// AP214 export of as1 gives its rod an area of 6431.60, where the AP203
// export of the same rod gives 6440.02 and both are measured at 6440.26
// (1.35e-3 from the former, 4e-5 from the latter).
double AreaTolerance(const std::string& file, const MeasuredElement& e) {
  return file == "as1-oc-214.stp" && e.name == "rod" ? 2e-3 : 1e-3;
}

// Measured against embedded, within 1e-3 relative on volume and area and
// 1e-3 of the part's bounding-box diagonal on the centroid.
void ExpectMatchesEmbedded(const std::string& file, const MeasuredElement& e,
                           double diagonal) {
  const EmbeddedProperties& embedded = e.embedded;
  if (embedded.volume) {
    EXPECT_NEAR(e.volume, *embedded.volume, 1e-3 * std::fabs(*embedded.volume))
        << e.uid;
  }
  if (embedded.area) {
    EXPECT_NEAR(e.area, *embedded.area, AreaTolerance(file, e) * *embedded.area)
        << e.uid;
  }
  if (embedded.centroid) {
    const auto& c = *embedded.centroid;
    const double distance = std::hypot(
        e.centroid[0] - c[0], e.centroid[1] - c[1], e.centroid[2] - c[2]);
    EXPECT_LE(distance, 1e-3 * diagonal) << e.uid;
  }
}

// The colours a STEP file gives, as 0-255 components: its RGB colours and
// the draughting colours it names.
std::set<std::array<int, 3>> ColoursInFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  std::set<std::array<int, 3>> colours;
  const std::regex rgb(
      R"(COLOUR_RGB\s*\(\s*'[^']*'\s*,\s*([-0-9.E+]+)\s*,\s*([-0-9.E+]+)\s*,\s*([-0-9.E+]+)\s*\))");
  for (std::sregex_iterator it(s.begin(), s.end(), rgb), end; it != end; ++it) {
    std::array<int, 3> c;
    for (int i = 0; i < 3; ++i) {
      c[i] =
          static_cast<int>(std::lround(std::stod((*it)[i + 1].str()) * 255.0));
    }
    colours.insert(c);
  }
  const std::map<std::string, std::array<int, 3>> named = {
      {"red", {255, 0, 0}},       {"green", {0, 255, 0}},
      {"blue", {0, 0, 255}},      {"yellow", {255, 255, 0}},
      {"magenta", {255, 0, 255}}, {"cyan", {0, 255, 255}},
      {"black", {0, 0, 0}},       {"white", {255, 255, 255}}};
  const std::regex predefined(
      R"(DRAUGHTING_PRE_DEFINED_COLOUR\s*\(\s*'([a-z]+)'\s*\))");
  for (std::sregex_iterator it(s.begin(), s.end(), predefined), end; it != end;
       ++it) {
    const auto found = named.find((*it)[1].str());
    if (found != named.end()) colours.insert(found->second);
  }
  return colours;
}

TEST_P(RealParts, MeasuresMatchTheEmbeddedValidationProperties) {
  const StepPart part = Read((SharedStep() / GetParam().file).string());
  ASSERT_FALSE(part.elements.empty());
  EXPECT_EQ(part.rootName, GetParam().product);
  const MeasuredElement& root = part.elements.front();
  ASSERT_TRUE(root.embedded.volume && root.embedded.area &&
              root.embedded.centroid)
      << "the part's validation properties were not read";
  int checked = 0;
  for (const MeasuredElement& e : part.elements) {
    if (!e.embedded.Any()) continue;
    ExpectMatchesEmbedded(GetParam().file, e, part.diagonal);
    ++checked;
  }
  RecordProperty("elements_checked", checked);
}

TEST_P(RealParts, ColoursAreTheFilesOwn) {
  const fs::path path = SharedStep() / GetParam().file;
  const StepPart part = Read(path.string());
  const std::set<std::array<int, 3>> inFile = ColoursInFile(path);
  const std::array<int, 3> none = {-9999, -9999, -9999};
  for (const MeasuredElement& e : part.elements) {
    if (e.color == none) continue;
    EXPECT_TRUE(inFile.count(e.color) == 1)
        << e.uid << " has " << e.color[0] << "," << e.color[1] << ","
        << e.color[2];
  }
}

INSTANTIATE_TEST_SUITE_P(SharedFiles, RealParts,
                         ::testing::Values(RealFile{"io1-tu-203.stp", "io1"},
                                           RealFile{"as1-tu-203.stp", "as1"},
                                           RealFile{"as1-oc-214.stp", "as1"},
                                           RealFile{
                                               "nist_ctc_01_asme1_ap203.stp",
                                               "nist_ctc_01_asme1"}),
                         [](const ::testing::TestParamInfo<RealFile>& info) {
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           }
                           return name;
                         });

// --- Files the tool must refuse: exit code 2, one line naming the file and
// the cause, no report left behind. ---

class ToolErrors : public ::testing::Test {
 protected:
  ToolErrors()
      : scratch(ScratchFolder::ForThisTest("idcard")), folder(scratch.Path()) {
    fs::create_directories(folder / "out");
  }

  // Runs the tool on file; gives its exit code and its first line of output.
  int Run(const fs::path& file, std::string& message) {
    std::string output;
    const int code = RunIdCard(
        "'" + file.string() + "' --out '" + (folder / "out").string() + "'",
        output);
    message = output.substr(0, output.find('\n'));
    return code;
  }

  void ExpectRefused(const fs::path& file, const std::string& cause) {
    std::string message;
    EXPECT_EQ(Run(file, message), 2);
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_NE(message.find(cause), std::string::npos) << message;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "out")) {
      EXPECT_FALSE(entry.is_regular_file())
          << "a report was left behind: " << entry.path();
    }
  }

  ScratchFolder scratch;
  const fs::path folder;
};

TEST_F(ToolErrors, MissingFile) {
  ExpectRefused(folder / "nothing.step", "no such file");
}

TEST_F(ToolErrors, NotAStepFile) {
  std::ofstream(folder / "notes.step") << "these are notes, not a part\n";
  ExpectRefused(folder / "notes.step", "not a readable STEP file");
}

TEST_F(ToolErrors, StepFileWithoutShapes) {
  std::ofstream(folder / "empty.step")
      << "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
         "FILE_NAME('empty','',(''),(''),'','','');\n"
         "FILE_SCHEMA(('AUTOMOTIVE_DESIGN'));\nENDSEC;\nDATA;\nENDSEC;\n"
         "END-ISO-10303-21;\n";
  std::string message;
  EXPECT_EQ(Run(folder / "empty.step", message), 2);
  EXPECT_NE(message.find("empty.step"), std::string::npos) << message;
}

TEST_F(ToolErrors, UnknownOption) {
  std::string message;
  EXPECT_EQ(Run("--frobnicate", message), 2);
  EXPECT_NE(message.find("unknown option"), std::string::npos) << message;
}

}  // namespace

namespace {

// --- The command line: help and version on standard output, exit 0 ---

TEST(ToolCommandLine, HelpAndVersionGoToStandardOutput) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("help"));
  const fs::path printed = scratch.Path() / "stdout.txt";
  const struct {
    const char* arguments;
    const char* shows;
  } cases[] = {
      {"--help", "--out DIR "},
      {"-h", "commands (idcard COMMAND --help"},
      {"check --help", "usage: idcard check PART.step"},
      {"compare -h", "usage: idcard compare BEFORE.step AFTER.step"},
      {"--version", "idcard " PYX_VERSION "\n"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(RunIdCard(c.arguments, errors, "", printed.string()), 0)
        << c.arguments;
    EXPECT_EQ(errors, "") << c.arguments;
    EXPECT_NE(ReadFileBytes(printed.string()).find(c.shows), std::string::npos)
        << c.arguments;
  }
}

// Every form takes a thread count, and the figures do not depend on it.
TEST(ToolCommandLine, EveryFormMeasuresAlikeOnAnyNumberOfThreads) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("threads"));
  const std::string part = std::string("'") + PYX_SAMPLE_PART + "' ";
  const struct {
    std::string arguments;
    const char* shows;
  } forms[] = {
      {part + "--list --out one", "Volume = 70743.362939"},
      {"check " + part + "--json", "\"verdict\": \"unchecked\""},
      {"compare " + part + part + "--json", "\"before\": 70743.36293"},
  };
  for (const auto& form : forms) {
    std::string once, many;
    EXPECT_EQ(RunIdCard(form.arguments + " --threads 1", once), 0)
        << form.arguments;
    EXPECT_EQ(RunIdCard(form.arguments + " --threads 4", many), 0)
        << form.arguments;
    EXPECT_EQ(WithoutAudit(once), WithoutAudit(many)) << form.arguments;
    EXPECT_NE(once.find(form.shows), std::string::npos) << once;
  }
}

TEST(ToolCommandLine, AThreadCountIsAWholeNumberOneOrMore) {
  for (const char* count : {"0", "-2", "1.5", "x", "99999999999"}) {
    std::string output;
    EXPECT_EQ(RunIdCard(std::string("--threads ") + count, output), 2) << count;
    EXPECT_EQ(output.rfind("idcard: --threads needs a whole number", 0), 0U)
        << output;
  }
}

TEST(ToolCommandLine, WithoutAFileItSaysItWroteTheSample) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("nofile"));
  std::string output;
  EXPECT_EQ(RunIdCard("", output, "cd '" + scratch.Path().string() + "' &&"),
            0);
  EXPECT_EQ(output.rfind("No STEP file given: the reports below are those of "
                         "the built-in sample bracket",
                         0),
            0U)
      << output;
  EXPECT_TRUE(fs::exists(scratch.Path() / "IdCard_Bracket.txt"));
}

// A usage error is one line naming the cause, then where the help is; no
// usage text, nothing on standard output, exit 2.
TEST(ToolCommandLine, AUsageErrorIsOneLineAndAHintToTheHelp) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("usage"));
  const fs::path printed = scratch.Path() / "stdout.txt";
  const std::string part = std::string("'") + PYX_SAMPLE_PART + "'";
  const struct {
    std::string arguments;
    std::string cause;
    const char* help;
  } cases[] = {
      {"chek x.stp", "unknown command 'chek'", "idcard"},
      {"chek", "unknown command 'chek'", "idcard"},
      {"--frobnicate", "unknown option --frobnicate", "idcard"},
      {part + " " + part, "unexpected argument", "idcard"},
      {"--threads=0", "--threads needs a whole number, 1 or more", "idcard"},
      {"--out", "--out needs a folder", "idcard"},
      {"--list=yes", "--list takes no value", "idcard"},
      {"--out x check " + part, "--out before check", "idcard check"},
      {"check " + part + " --rel-tol=-1",
       "--rel-tol needs a finite number, 0 or more", "idcard check"},
      {"check " + part + " --json=1", "--json takes no value", "idcard check"},
      {"check " + part + " -- x", "only batch passes on what follows --",
       "idcard check"},
      {"compare " + part, "compare needs 2 STEP files", "idcard compare"},
      {"batch m.csv", "batch needs --out DIR", "idcard batch"},
      {"batch m.csv --out o --frob",
       "unknown option --frob (options for every job go after --)",
       "idcard batch"},
      {"batch m.csv --out o --shard 2/2", "--shard needs I/N, 0 <= I < N",
       "idcard batch"},
      {"batch --merge a --jobs 2", "excludes", "idcard batch"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(RunIdCard(c.arguments, errors, "", printed.string()), 2)
        << c.arguments;
    EXPECT_EQ(ReadFileBytes(printed.string()), "") << c.arguments;
    const std::size_t end = errors.find('\n');
    ASSERT_NE(end, std::string::npos) << c.arguments;
    EXPECT_EQ(errors.rfind("idcard: ", 0), 0U) << errors;
    EXPECT_NE(errors.substr(0, end).find(c.cause), std::string::npos)
        << c.arguments << "\n"
        << errors;
    EXPECT_EQ(errors.substr(end + 1),
              "Try '" + std::string(c.help) + " --help' for more.\n")
        << c.arguments;
  }
}

// The ID card form takes a part where a command could stand: a word that
// names an existing file or ends as a part's or a card's file does is a
// part, any other word a mistyped command.
TEST(ToolCommandLine, AFirstWordIsAPartWhenItNamesAFileOrEndsAsOne) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("partword"));
  fs::copy_file(PYX_SAMPLE_PART, scratch.Path() / "bracket-copy");
  const struct {
    const char* word;
    int exitCode;
    const char* says;
  } cases[] = {
      {"bracket-copy", 0, "ID card:"},  // a file, whatever its name
      {"missing.STEP", 2, "missing.STEP: no such file"},
      {"missing.stp", 2, "missing.stp: no such file"},
      {"IdCard_Missing.txt", 2, "IdCard_Missing.txt: no such file"},
      {"missing", 2, "unknown command 'missing'"},
      {"compar", 2, "unknown command 'compar'"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(
        RunIdCard(c.word, output, "cd '" + scratch.Path().string() + "' &&"),
        c.exitCode)
        << c.word << "\n"
        << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.word << "\n"
                                                      << output;
  }
}

// A value follows its option as the next word or after "="; an option given
// twice takes the last (a batch gives each job its own --threads, which
// the options after -- may override).
TEST(ToolCommandLine, AnOptionTakesItsValueAfterAnEqualsSignAndTheLastCounts) {
  const std::string part = std::string("'") + PYX_SAMPLE_PART + "'";
  const std::string compare = "compare " + part + " " + part + " --json ";
  std::string spaced, joined;
  EXPECT_EQ(RunIdCard(compare + "--centroid-tol 0.25 --rel-tol 1e-3", spaced),
            0);
  EXPECT_EQ(RunIdCard(compare + "--centroid-tol=0.25 --rel-tol=1e-3", joined),
            0);
  std::string twice;
  EXPECT_EQ(
      RunIdCard(compare + "--centroid-tol 3 --rel-tol 1 --threads 1 "
                          "--centroid-tol=0.25 --rel-tol 1e-3 --threads 2",
                twice),
      0);
  EXPECT_EQ(WithoutAudit(spaced), WithoutAudit(joined));
  EXPECT_EQ(WithoutAudit(spaced), WithoutAudit(twice));
  EXPECT_NE(joined.find("\"centroid_tolerance\": 0.25,"), std::string::npos)
      << joined;
}

// Nothing to check passes, as it always did, unless properties are
// required: then it fails, as in a batch.
TEST(ToolCommandLine, CheckRequirePropertiesFailsAFileWithNothingToCheck) {
  const std::string check = std::string("check '") + PYX_SAMPLE_PART + "'";
  std::string output;
  EXPECT_EQ(RunIdCard(check + " --json", output), 0) << output;
  EXPECT_NE(output.find("\"verdict\": \"unchecked\""), std::string::npos)
      << output;
  EXPECT_EQ(RunIdCard(check + " --require-properties", output), 1) << output;
  const std::string shared =
      std::string(PYX_SHARED_STEP_DIR) + "/io1-tu-203.stp";
  if (!fs::exists(shared))
    GTEST_SKIP() << "no shared STEP parts: only the unchecked file was run";
  EXPECT_EQ(RunIdCard("check '" + shared + "' --require-properties", output), 0)
      << output;
}

// One rule for every output: a file's folder must be there, or be the
// folder of reports the run makes; a folder of reports is made, and the
// folders missing above it inside the current folder alone. Anything else
// is refused before anything is read, one line naming the folder, and
// nothing is made.
TEST(ToolCommandLine, AnOutputGoesOnlyWhereItsFolderIsThereOrMayBeMade) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("outfolder"));
  const fs::path work = scratch.Path() / "work";
  fs::create_directory(work);
  fs::copy_file(PYX_SAMPLE_PART, work / "bracket.step");
  std::ofstream(work / "m.csv") << "file\nbracket.step\n";
  const fs::path absent = scratch.Path() / "absent";
  const std::string deeper = Quoted(absent / "deeper" / "x");
  const std::string file =
      ": no folder " + (absent / "deeper").string() + " to write it in\n";
  const std::string folder = ": no folder " + absent.string() +
                             " to make it in (the folders above its own are "
                             "made inside the current folder alone)\n";
  const struct {
    std::string arguments;
    std::string refusal;  // after the output's path
  } cases[] = {
      {"bracket.step --out " + deeper, folder},
      {"bracket.step --html " + deeper, file},
      {"check bracket.step --html " + deeper, file},
      {"check bracket.step --junit " + deeper, file},
      {"compare bracket.step bracket.step --csv " + deeper, file},
      {"batch m.csv --out " + deeper, folder},
      {"batch m.csv --out out --junit " + deeper, file},
      {"batch m.csv --out out --csv " + deeper, file},
      {"batch --merge out --out " + deeper, folder},
      {"stamp bracket.step " + deeper, file},
      {"stamp bracket.step stamped.step --check --junit " + deeper, file},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string said;
    EXPECT_EQ(RunIdCard(c.arguments, said, "cd " + Quoted(work) + " &&"), 2);
    EXPECT_EQ(said,
              "idcard: " + (absent / "deeper" / "x").string() + c.refusal);
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(Entries(work), (std::set<std::string>{"bracket.step", "m.csv"}));
  }
  // Inside the current folder, --out makes what it lacks; the page may go
  // into the folder it makes.
  std::string said;
  EXPECT_EQ(
      RunIdCard("bracket.step --out out/bracket --html out/bracket/x.html",
                said, "cd " + Quoted(work) + " &&"),
      0)
      << said;
  EXPECT_TRUE(fs::is_regular_file(work / "out" / "bracket" / "x.html"));
}

// check and compare say where the page went, as the card form does: after
// the table, or on standard error beside JSON, so that standard output
// stays the JSON alone.
TEST(ToolCommandLine, CheckAndCompareSayWhereThePageWent) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("htmlsaid"));
  const std::string part = std::string("'") + PYX_SAMPLE_PART + "'";
  const fs::path page = scratch.Path() / "page.html";
  const std::string line = "HTML report: " + page.string() + "\n";
  const fs::path printed = scratch.Path() / "stdout.txt";
  for (const std::string& form :
       {"check " + part, "compare " + part + " " + part}) {
    std::string errors;
    ASSERT_EQ(RunIdCard(form + " --html '" + page.string() + "'", errors, "",
                        printed.string()),
              0)
        << errors;
    const std::string text = ReadFileBytes(printed.string());
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), line.size())),
              line)
        << text;
    ASSERT_EQ(RunIdCard(form + " --json --html '" + page.string() + "'", errors,
                        "", printed.string()),
              0)
        << errors;
    const std::string json = ReadFileBytes(printed.string());
    EXPECT_EQ(json.substr(0, 1), "{") << json;
    EXPECT_EQ(json.substr(json.size() - 2), "}\n") << json;
    EXPECT_EQ(errors, "idcard: " + line);
    EXPECT_TRUE(fs::is_regular_file(page));
  }
}

// One reader of each kind of value for every command.
TEST(OptionChecks, EachKindOfValueTakesWhatItSaysAndNothingElse) {
  const struct {
    ValueNeed need;
    std::vector<const char*> taken;
    std::vector<const char*> refused;
  } kinds[] = {
      {Tolerance(),
       {"0", "1e-4", "2.5", "1E3"},
       {"", "-1", "-0.1", "x", "1x", "nan", "inf", "1e400"}},
      {WholeNumber(1),
       {"1", "64", "2147483647"},
       {"0", "-2", "1.5", "x", "99999999999", ""}},
      {WholeNumber(0), {"0", "7"}, {"-1"}},
      {Seconds(), {"0.5", "600"}, {"0", "-1", "inf", "x"}},
      {ShardOfN(),
       {"0/1", "2/3"},
       {"1/1", "3/2", "-1/2", "a/2", "1", "1/0", "/"}},
      {Named("a folder"), {"x", "."}, {""}},
  };
  for (const auto& kind : kinds) {
    for (const char* value : kind.taken)
      EXPECT_TRUE(kind.need.test(value)) << kind.need.words << ": " << value;
    for (const char* value : kind.refused)
      EXPECT_FALSE(kind.need.test(value)) << kind.need.words << ": " << value;
  }
}

TEST(OptionChecks, TheHelpWritesNumbersAsAPersonDoes) {
  EXPECT_EQ(NumberWords(1e-4), "1e-4");
  EXPECT_EQ(NumberWords(600), "600");
  EXPECT_EQ(NumberWords(0.5), "0.5");
  EXPECT_EQ(NumberWords(2.5e-7), "2.5e-07");
  EXPECT_EQ(NumberWords(1e6), "1e6");
}

}  // namespace

}  // namespace idcard
