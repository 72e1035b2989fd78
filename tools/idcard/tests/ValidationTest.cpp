// idcard check and idcard compare: on the shared real parts, on the sample
// bracket against moved and scaled copies of itself, and their exit codes,
// errors and JSON.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "MislabelledBracket.h"
#include "ReadForTest.h"
#include "ToolRun.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/compare/CompareParts.h"
#include "judge/rows/Verdict.h"
#include "part/StepPart.h"
#include "print/ValidationPrinter.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

fs::path SharedStep() { return fs::path(PYX_SHARED_STEP_DIR); }

class SharedParts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(SharedStep())) {
      GTEST_SKIP() << "no shared STEP parts at " << SharedStep()
                   << ": the real-file checks are skipped";
    }
  }
};

// The embedded values of the two single parts match within the default
// warning level 1e-4; those of the as1 assembly's exports deviate by up to
// 4e-4 (and one area by 1.35e-3), as exporters of their age do: they warn,
// and fail only where asked to be strict or held tighter.
struct CheckCase {
  const char* file;
  const char* options;
  int exitCode;
  const char* verdict;
};

TEST_F(SharedParts, CheckPassesWhereTheEmbeddedValuesMatch) {
  const CheckCase cases[] = {
      {"io1-tu-203.stp", "", 0, "pass"},
      {"nist_ctc_01_asme1_ap203.stp", "", 0, "pass"},
      {"as1-tu-203.stp", "", 0, "pass with warnings"},
      {"as1-tu-203.stp", "--strict", 1, "fail"},
      {"as1-tu-203.stp", "--rel-tol 1e-4", 1, "fail"},
      {"as1-oc-214.stp", "", 0, "pass with warnings"},
      {"as1-oc-214.stp", "--rel-tol 1e-3", 1, "fail"},
      {"as1-oc-214.stp", "--rel-tol 2e-3", 0, "pass with warnings"},
  };
  for (const CheckCase& c : cases) {
    std::string out;
    EXPECT_EQ(RunIdCard("check '" + (SharedStep() / c.file).string() + "' " +
                            c.options,
                        out),
              c.exitCode)
        << c.file << " " << c.options << "\n"
        << out;
    // --strict fails on warnings, no row out of tolerance.
    EXPECT_EQ(out.find("out of tolerance") != std::string::npos,
              std::string(c.verdict) == "fail" &&
                  std::string(c.options) != "--strict")
        << c.file;
    EXPECT_NE(out.find("\nverdict: " + std::string(c.verdict) + " \u2014"),
              std::string::npos)
        << c.file << " " << c.options << "\n"
        << out;
  }
}

TEST_F(SharedParts, TheTwoExportsOfOneAssemblyCompareEqual) {
  const StepPart before = ReadForTest(SharedStep() / "as1-tu-203.stp");
  const StepPart after = ReadForTest(SharedStep() / "as1-oc-214.stp");
  const Validation loose = CompareParts(before, after, Policy());
  EXPECT_FALSE(Verdict::Of(loose).Failed());
  EXPECT_EQ(loose.rows.size(), 1 + 3U * (1 + 18) + 1)
      << "the placement, and every solid matched";
  // They share a placement: the one fitted on their solids moves nothing by
  // more than their measures' own noise.
  ASSERT_EQ(loose.rows[0].property, Property::Placement);
  EXPECT_TRUE(loose.rows[0].Holds());
  EXPECT_LT(loose.rows[0].deviation, 1e-5);
  EXPECT_EQ(loose.rows[0].placement->solids, 18);
  EXPECT_FALSE(loose.placement);
  EXPECT_TRUE(loose.missing.empty() && loose.extra.empty());
  EXPECT_EQ(loose.notes.size(), 1U) << loose.notes.back();

  // Below the real deviation, the volumes and areas that differ are flagged,
  // and only they: the centroids still agree.
  Policy tight;
  tight[ToleranceKind::Volume].failure.value = 1e-9;
  tight[ToleranceKind::Area].failure.value = 1e-9;
  const Validation strict = CompareParts(before, after, tight);
  EXPECT_TRUE(Verdict::Of(strict).Failed());
  int flagged = 0;
  for (const ValidationRow& row : strict.rows) {
    if (row.Holds()) continue;
    ++flagged;
    EXPECT_NE(row.property, Property::Centroid) << row.element;
    EXPECT_GT(row.deviation.value_or(0.0), 1e-9) << row.element;
  }
  EXPECT_GT(flagged, 0);
  EXPECT_FALSE(strict.rows[1].Holds()) << "the part's volume differs by 3e-9";
}

TEST_F(SharedParts, AFileComparedWithItselfShowsNoDeviation) {
  const StepPart part = ReadForTest(SharedStep() / "as1-oc-214.stp");
  const Validation v = CompareParts(part, part, Policy());
  ASSERT_FALSE(v.rows.empty());
  for (const ValidationRow& row : v.rows)
    EXPECT_EQ(row.deviation, 0.0) << row.element;
  for (const KindCount& count : v.counts) EXPECT_EQ(count.before, count.after);
}

// --- The sample bracket against copies of itself ---

class BracketCopies : public ::testing::Test {
 protected:
  BracketCopies()
      : scratch(ScratchFolder::ForThisTest("copies")), folder(scratch.Path()) {}

  // The bracket moved by trsf, written as STEP.
  fs::path Copy(const gp_Trsf& trsf, const char* name) {
    STEPControl_Reader reader;
    EXPECT_EQ(reader.ReadFile(PYX_SAMPLE_PART), IFSelect_RetDone);
    reader.TransferRoots();
    const TopoDS_Shape moved =
        BRepBuilderAPI_Transform(reader.OneShape(), trsf, true).Shape();
    STEPControl_Writer writer;
    writer.Transfer(moved, STEPControl_AsIs);
    const fs::path path = folder / name;
    EXPECT_EQ(writer.Write(path.string().c_str()), IFSelect_RetDone);
    return path;
  }

  // The properties flagged when the bracket is compared with the copy,
  // each with its worst result.
  std::map<std::string, RowResult> Flagged(const fs::path& copy) {
    const Validation v =
        CompareParts(ReadForTest(PYX_SAMPLE_PART), ReadForTest(copy), Policy());
    std::map<std::string, RowResult> flagged;
    for (const ValidationRow& row : v.rows) {
      if (row.result == RowResult::Pass) continue;
      RowResult& worst = flagged[PropertyName(row.property)];
      if (worst != RowResult::Fail) worst = row.result;
    }
    EXPECT_EQ(v.rows.size(), 7U)
        << "the part and its solid, three properties each, and the count";
    return flagged;
  }

  ScratchFolder scratch;
  const fs::path folder;
};

TEST_F(BracketCopies, AMovedCopyIsFlaggedOnItsCentroidsOnly) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(0.5, 0.0, 0.0));
  EXPECT_EQ(Flagged(Copy(move, "moved.step")),
            (std::map<std::string, RowResult>{{"centroid", RowResult::Fail}}));
}

// Scaled by 1.001, its volume is 3e-3 off and fails; its area, 2e-3 off,
// within the area's failure level, warns.
TEST_F(BracketCopies, ACopyScaledAboutItsCentroidIsFlaggedOnVolumeAndArea) {
  const StepPart original = ReadForTest(PYX_SAMPLE_PART);
  const auto& c = original.elements.front().centroid;
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(c[0], c[1], c[2]), 1.001);
  EXPECT_EQ(Flagged(Copy(scale, "scaled.step")),
            (std::map<std::string, RowResult>{{"area", RowResult::Warning},
                                              {"volume", RowResult::Fail}}));
}

TEST_F(BracketCopies, AnIdenticalCopyPasses) {
  EXPECT_TRUE(Flagged(Copy(gp_Trsf(), "same.step")).empty());
}

TEST_F(BracketCopies, ACopyInAnotherUnitIsFoundScaledAndComparedScaledBack) {
  for (const double k : {25.4, 1 / 25.4, 1000.0}) {
    gp_Trsf scale;
    scale.SetScale(gp_Pnt(0, 0, 0), k);
    const Validation v =
        CompareParts(ReadForTest(PYX_SAMPLE_PART),
                     ReadForTest(Copy(scale, "inches.step")), Policy());
    ASSERT_TRUE(v.scale) << k;
    EXPECT_NEAR(*v.scale, k, 1e-12 * k);
    EXPECT_TRUE(Verdict::Of(v).Failed());
    for (const ValidationRow& row : v.rows) {
      EXPECT_EQ(row.Holds(), row.property != Property::Scale)
          << k << " " << row.element << " " << PropertyName(row.property);
    }
  }
}

// The bracket's file with its length unit relabelled from millimetre to inch,
// its numbers unchanged, as some exports do.
TEST_F(BracketCopies, ACopyWithItsUnitMislabelledIsFoundScaledBy254) {
  const std::string text = MislabelledBracket();
  const fs::path inches = folder / "inches.step";
  std::ofstream(inches, std::ios::binary) << text;
  const StepPart after = ReadForTest(inches);
  EXPECT_EQ(after.units, "in");
  std::string out;
  EXPECT_EQ(RunIdCard("compare '" + std::string(PYX_SAMPLE_PART) + "' '" +
                          inches.string() + "'",
                      out),
            1);
  EXPECT_NE(out.find("after looks scaled by 25.4: its unit is probably "
                     "mislabelled"),
            std::string::npos)
      << out;
}

// A copy of as1 that lacks one occurrence of a nut: its NEXT_ASSEMBLY_USAGE_
// OCCURRENCE and every entity that hangs from it removed.
std::string WithoutOccurrence(const std::string& text,
                              const std::string& name) {
  std::vector<std::string> statements;
  std::size_t at = text.find("DATA;") + 5;
  const std::string head = text.substr(0, at);
  for (std::size_t end; (end = text.find(";\n", at)) != std::string::npos &&
                        text.compare(at, 8, "\nENDSEC;") != 0;
       at = end + 1) {
    statements.push_back(text.substr(at, end + 1 - at));
  }
  std::set<std::string> removed;
  auto references = [&](const std::string& statement) {
    for (const std::string& id : removed) {
      for (std::size_t p = statement.find(id, statement.find('='));
           p != std::string::npos; p = statement.find(id, p + 1)) {
        if (!std::isdigit(static_cast<unsigned char>(statement[p + id.size()])))
          return true;
      }
    }
    return false;
  };
  const std::string occurrence =
      "NEXT_ASSEMBLY_USAGE_OCCURRENCE('" + name + "'";
  std::string kept;
  for (const std::string& statement : statements) {
    const std::string id = statement.substr(
        statement.find('#'), statement.find('=') - statement.find('#'));
    if (statement.find(occurrence) != std::string::npos ||
        references(statement)) {
      removed.insert(id);
    } else {
      kept += statement;
    }
  }
  return head + kept + text.substr(at);
}

TEST_F(SharedParts, AMissingOccurrenceIsThatSolidMissingAndNothingElse) {
  const fs::path file = fs::temp_directory_path() /
                        ("pyx-" + std::to_string(ProcessNumber()) + "-nut.stp");
  std::ofstream(file, std::ios::binary) << WithoutOccurrence(
      ReadFileBytes((SharedStep() / "as1-tu-203.stp").string()), "NUT::1");
  const StepPart before = ReadForTest(SharedStep() / "as1-tu-203.stp");
  const StepPart after = ReadForTest(file);
  EXPECT_EQ(after.Count(ElemSolid), 17);
  const Validation v = CompareParts(before, after, Policy());
  ASSERT_EQ(v.missing.size(), 1U);
  EXPECT_TRUE(v.extra.empty());
  EXPECT_EQ(v.missing[0].name, "nut");
  for (const ValidationRow& row : v.rows) {
    const bool ofThePart = row.element == "part";
    const bool ofTheNut = row.property == Property::Missing;
    EXPECT_TRUE(row.Holds() || ofThePart || ofTheNut)
        << row.element << " " << PropertyName(row.property);
  }
  std::string out;
  EXPECT_EQ(RunIdCard("compare '" + (SharedStep() / "as1-tu-203.stp").string() +
                          "' '" + file.string() +
                          "' --rel-tol 0.5 --centroid-tol 1000",
                      out),
            1)
      << out;
  fs::remove(file);
}

// A file whose part centroid is 2.5 mm from what its own components' values
// add up to: the failing row says that the file contradicts itself.
TEST_F(SharedParts, AFileThatContradictsItselfIsPointedOut) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("contradiction"));
  std::string text = ReadFileBytes((SharedStep() / "as1-tu-203.stp").string());
  const std::string centroid = "(90.,74.999999986,18.859468252)";
  ASSERT_NE(text.find(centroid), std::string::npos);
  text.replace(text.find(centroid), centroid.size(),
               "(92.5,74.999999986,18.859468252)");
  const fs::path file = scratch.Path() / "moved.stp";
  std::ofstream(file, std::ios::binary) << text;
  const Validation v = CheckEmbedded(ReadForTest(file), Policy());
  int contradictions = 0;
  for (const ValidationRow& row : v.rows) {
    if (!row.contradicts) continue;
    ++contradictions;
    EXPECT_EQ(row.element, "as1");
    EXPECT_EQ(row.property, Property::Centroid);
    ASSERT_TRUE(row.implied);
    EXPECT_NEAR(std::get<side::Point>(*row.implied).at[0], 90.0, 1e-3);
  }
  EXPECT_EQ(contradictions, 1);
  const Validation sound =
      CheckEmbedded(ReadForTest(SharedStep() / "as1-tu-203.stp"), Policy());
  for (const ValidationRow& row : sound.rows)
    EXPECT_FALSE(row.contradicts) << row.element;
}

// Each row names the elements it is about, for the report's view to show:
// a check's failing definitions their solids, the part its root, a
// comparison's solids each side's own.
TEST_F(SharedParts, RowsNameTheirElements) {
  const StepPart as1 = ReadForTest(SharedStep() / "as1-tu-203.stp");
  const auto nameOf = [&as1](const std::string& uid) {
    for (const MeasuredElement& e : as1.elements) {
      if (e.uid == uid) return e.name;
    }
    return std::string("?");
  };
  std::set<std::string> failing;
  for (const ValidationRow& row : CheckEmbedded(as1, Policy()).rows) {
    EXPECT_EQ(row.expectedUids, row.actualUids) << row.element;
    if (row.element == "as1") {
      EXPECT_EQ(row.actualUids, std::vector<std::string>{"PART-1"});
    }
    // The rows that depart (they warn) name their definitions' solids.
    if (row.result == RowResult::Pass) continue;
    // "bolt" and its shape aspect "bolt/solid": the six bolts.
    const std::string definition = row.element.substr(0, row.element.find('/'));
    failing.insert(definition);
    const std::map<std::string, std::size_t> used = {
        {"bolt", 6}, {"nut", 8}, {"rod", 1}};
    EXPECT_EQ(row.actualUids.size(), used.at(definition)) << row.element;
    for (const std::string& uid : row.actualUids)
      EXPECT_EQ(nameOf(uid), definition) << row.element;
  }
  EXPECT_EQ(failing, (std::set<std::string>{"bolt", "nut", "rod"}));

  const Validation compared =
      CompareParts(as1, ReadForTest(SharedStep() / "as1-oc-214.stp"), Policy());
  int solids = 0;
  for (const ValidationRow& row : compared.rows) {
    // The placement, like the scale, is after's as a whole.
    if (row.property == Property::Placement) {
      EXPECT_TRUE(row.expectedUids.empty());
      EXPECT_EQ(row.actualUids, std::vector<std::string>{"PART-1"});
      continue;
    }
    ASSERT_EQ(row.expectedUids.size(), 1U) << row.element;
    ASSERT_EQ(row.actualUids.size(), 1U) << row.element;
    if (row.element == "part") {
      EXPECT_EQ(row.expectedUids[0], "PART-1");
      EXPECT_EQ(row.actualUids[0], "PART-1");
    } else {
      ++solids;
      EXPECT_EQ(row.element.rfind(row.expectedUids[0] + " ", 0), 0U)
          << row.element;
      EXPECT_EQ(row.actualUids[0].rfind("SOLID-", 0), 0U) << row.element;
    }
  }
  EXPECT_EQ(solids, 18 * 3);
}

// Every validation property in the file, geometric or of an assembly, has
// its row: counted in the file's text.
TEST_F(SharedParts, EveryValidationPropertyOfTheFileHasItsRow) {
  for (const char* file : {"as1-tu-203.stp", "as1-oc-214.stp", "io1-tu-203.stp",
                           "nist_ctc_01_asme1_ap203.stp"}) {
    const std::string text = ReadFileBytes((SharedStep() / file).string());
    auto count = [&text](const std::string& what) {
      int n = 0;
      for (std::size_t at = text.find(what); at != std::string::npos;
           at = text.find(what, at + 1))
        ++n;
      return n;
    };
    // Each PMI or attribute validation property of these files holds one
    // item, which has its row.
    const int inFile = count("'geometric validation property'") +
                       count("'assembly validation property'") +
                       count("'pmi validation property'") +
                       count("'attribute validation property'");
    const Validation v =
        CheckEmbedded(ReadForTest(SharedStep() / file), Policy());
    EXPECT_EQ(static_cast<int>(v.rows.size()), inFile) << file;
  }
}

// The assembly validation properties of each sub-assembly, which the
// reader leaves out of the document, against its components: the sound file
// passes on all four assemblies, an edited value fails on that one alone.
TEST_F(SharedParts, AssemblyValidationPropertiesAreChecked) {
  struct Case {
    Property property;
    std::string value, edited;
  };
  const Case cases[] = {
      {Property::Children, "'number of children',COUNT_MEASURE(4.0)",
       "'number of children',COUNT_MEASURE(5.0)"},
      // The rod assembly's nut moved 0.5 mm along x, as a wrong placement
      // would move it.
      {Property::NotionalCentroid, "(3.333333333,5.0,75.666666667)",
       "(3.5,5.0,75.666666667)"},
  };
  ScratchFolder scratch(ScratchFolder::ForThisTest("assembly"));
  const fs::path source = SharedStep() / "as1-tu-203.stp";
  const std::string sound = ReadFileBytes(source.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(PropertyName(c.property));
    std::string text = sound;
    ASSERT_NE(text.find(c.value), std::string::npos);
    text.replace(text.find(c.value), c.value.size(), c.edited);
    const fs::path edited = scratch.Path() / "edited.stp";
    std::ofstream(edited, std::ios::binary) << text;
    for (const bool isSound : {true, false}) {
      const Validation v =
          CheckEmbedded(ReadForTest(isSound ? source : edited), Policy());
      int rows = 0, failing = 0;
      for (const ValidationRow& row : v.rows) {
        if (row.property != c.property) continue;
        ++rows;
        failing += !row.Holds();
      }
      EXPECT_EQ(rows, 4) << "as1 and its three kinds of sub-assembly";
      EXPECT_EQ(failing, isSound ? 0 : 1);
    }
  }
}

TEST_F(SharedParts, AnIdCardComparesWithItsStepFileAndShowsAnEdit) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("card"));
  const std::string step =
      "'" + (SharedStep() / "as1-tu-203.stp").string() + "'";
  std::string out;
  ASSERT_EQ(RunIdCard(step + " --out '" + scratch.Path().string() + "'", out),
            0);
  const fs::path card = scratch.Path() / "IdCard_as1.txt";
  EXPECT_EQ(RunIdCard("compare " + step + " '" + card.string() + "'", out), 0)
      << out;
  std::string text = ReadFileBytes(card.string());
  const std::size_t solid = text.find("UID:SOLID-3\n");
  const std::size_t volume = text.find("\tVolume:", solid) + 8;
  text.replace(volume, text.find('\n', volume) - volume, "1");
  const fs::path edited = scratch.Path() / "IdCard_edited.txt";
  std::ofstream(edited, std::ios::binary) << text;
  EXPECT_EQ(
      RunIdCard("compare " + step + " '" + edited.string() + "' --json", out),
      1);
  const nlohmann::json json = ParsedJson(out);
  ASSERT_TRUE(json.contains("rows")) << out;
  bool found = false;
  for (const nlohmann::json& row : json["rows"]) {
    found = found || (row["element"] == "SOLID-3 rod" &&
                      row["property"] == "volume" && row["ok"] == false);
  }
  EXPECT_TRUE(found) << out;
}

// A part with an empty bounding box (its geometry in files that were not
// there, say) is never judged on its zeros.
TEST(ValidationOfNothing, APartWithoutGeometryFailsOnThatAlone) {
  StepPart empty;
  empty.source = "empty.stp";
  MeasuredElement root;
  root.uid = "PART-1";
  root.volume = root.area = 0.0;
  root.centroid = {0, 0, 0};
  root.embedded.volume = 100.0;
  empty.elements = {root};
  StepPart full = empty;
  full.diagonal = 10.0;
  full.elements[0].volume = 100.0;
  const Validation checked = CheckEmbedded(empty, Policy());
  ASSERT_EQ(checked.rows.size(), 1U);
  EXPECT_EQ(checked.rows[0].property, Property::Geometry);
  EXPECT_TRUE(Verdict::Of(checked).Failed());
  // It says what it is: no zeros, no deviation.
  EXPECT_EQ(RowCells(checked.rows[0]),
            (std::vector<std::string>{
                "empty.stp", "geometry", "geometry to measure",
                "none: empty bounding box", "-", "out of tolerance"}));
  EXPECT_FALSE(checked.rows[0].deviation);
  for (const Validation& v : {CompareParts(full, empty, Policy()),
                              CompareParts(empty, full, Policy())}) {
    ASSERT_EQ(v.rows.size(), 1U);
    EXPECT_EQ(v.rows[0].property, Property::Geometry);
    EXPECT_TRUE(Verdict::Of(v).Failed());
  }
}

// The note on the files' length units reads as a sentence whatever the
// unit is called: an inch file no longer gives "both files in in".
TEST(ValidationOfNothing, TheUnitsNoteNamesTheUnitsWhateverTheyAreCalled) {
  StepPart part;
  part.source = "part.stp";
  part.diagonal = 10.0;
  MeasuredElement root;
  root.uid = "PART-1";
  root.volume = root.area = 100.0;
  root.centroid = {0, 0, 0};
  part.elements = {root};
  const struct {
    const char* before;
    const char* after;
    const char* note;
  } cases[] = {
      {"in", "in", "length unit of both files: in (inches)"},
      {"mm", "mm", "length unit of both files: mm (millimetres)"},
      {"mm", "in",
       "length unit: before's mm (millimetres), after's in (inches); both "
       "measured in mm"},
      {"", "", "length unit of both files: not named"},
      {"furlong", "furlong", "length unit of both files: furlong"},
  };
  for (const auto& c : cases) {
    StepPart before = part, after = part;
    before.units = c.before;
    after.units = c.after;
    const Validation v = CompareParts(before, after, Policy());
    ASSERT_FALSE(v.notes.empty());
    EXPECT_EQ(v.notes.front(), c.note);
  }
}

// --- The command line ---

TEST(ValidationCommands, ExitCodesAndJson) {
  std::string out;
  const std::string sample = std::string("'") + PYX_SAMPLE_PART + "'";
  // The sample part embeds no validation properties: said, and passed.
  EXPECT_EQ(RunIdCard("check " + sample, out), 0) << out;
  EXPECT_NE(out.find("embeds no validation properties"), std::string::npos)
      << out;

  EXPECT_EQ(RunIdCard("compare " + sample + " " + sample + " --json", out), 0)
      << out;
  EXPECT_TRUE(IsJson(out)) << out;
  EXPECT_NE(out.find("\"passed\": true"), std::string::npos);

  // Nothing checked exits 0, and is no pass.
  EXPECT_EQ(RunIdCard("check " + sample + " --json", out), 0);
  const nlohmann::json unchecked = ParsedJson(out);
  ASSERT_TRUE(unchecked.is_object()) << out;
  EXPECT_EQ(unchecked["verdict"], "unchecked") << out;
  EXPECT_EQ(unchecked["passed"], false) << out;
}

TEST(ValidationCommands, ErrorsExitWithTwo) {
  const std::string sample = std::string("'") + PYX_SAMPLE_PART + "'";
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"compare " + sample, "needs 2 STEP files"},
      {"check", "needs 1 STEP file"},
      {"check /no/such/part.step", "/no/such/part.step: no such file"},
      {"compare " + sample + " /no/such/part.step", "no such file"},
      {"check " + sample + " --rel-tol abc", "--rel-tol needs a finite number"},
      {"check " + sample + " --centroid-tol -1",
       "--centroid-tol needs a finite number"},
      {"check " + sample + " --centroid-tol 1e400",
       "--centroid-tol needs a finite number"},
      {"check " + sample + " --rel-tol 1e400",
       "--rel-tol needs a finite number"},
      {"check " + sample + " --rel-tol nan", "--rel-tol needs a finite number"},
      {"check " + sample + " --list", "unknown option --list"},
      {"check " + sample + " --shape", "unknown option --shape"},
      {"compare " + sample + " " + sample + " --shape-tol -1",
       "--shape-tol needs a finite number"},
      {"check " + sample + " --tol vol=1e-3",
       "idcard: --tol needs KIND=VALUE, KIND one of volume, area, length, "
       "centroid, notional, shape, pmi-length, pmi-area, not 'vol=1e-3'\n"},
      {"check " + sample + " --tol area", "--tol needs KIND=VALUE"},
      {"compare " + sample + " " + sample + " --warn area=1mm",
       "idcard: --warn needs a finite number, 0 or more, relative or in mm2 "
       "(area=2e-3), not '1mm'\n"},
      {"policy --tol centroid=-0.05mm", "--tol needs a finite number"},
      {"policy --warn shape=0.1in", "not '0.1in'"},
      {"policy --policy", "--policy needs a file"},
      {"policy " + sample, "unexpected argument"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(RunIdCard(c.arguments, out), 2) << c.arguments;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.arguments << "\n"
                                                      << out;
  }
}

}  // namespace

}  // namespace idcard
