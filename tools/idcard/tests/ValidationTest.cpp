// idcard check and idcard compare: on the shared real parts, on the sample
// bracket against moved and scaled copies of itself, and their exit codes,
// errors and JSON.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "JsonSyntax.h"
#include "MeasuredStepPart.h"
#include "StepPart.h"
#include "ToolRun.h"
#include "Validation.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

fs::path SharedStep() { return fs::path(PYX_SHARED_STEP_DIR); }

StepPart Read(const fs::path& path) {
  StepPart part;
  std::string error;
  EXPECT_TRUE(ReadStepPart(path.string(), part, error, nullptr))
      << path << ": " << error;
  return part;
}

class SharedParts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::is_directory(SharedStep())) {
      GTEST_SKIP() << "no shared STEP parts at " << SharedStep()
                   << ": the real-file checks are skipped";
    }
  }
};

// The embedded values of the two single parts match at the default relative
// 1e-4; those of the as1 assembly's exports deviate by up to 4e-4 (and one
// area by 1.35e-3), as exporters of their age do.
struct CheckCase {
  const char* file;
  const char* options;
  int exitCode;
};

TEST_F(SharedParts, CheckPassesWhereTheEmbeddedValuesMatch) {
  const CheckCase cases[] = {
      {"io1-tu-203.stp", "", 0},
      {"nist_ctc_01_asme1_ap203.stp", "", 0},
      {"as1-tu-203.stp", "", 1},
      {"as1-tu-203.stp", "--rel-tol 1e-3", 0},
      {"as1-oc-214.stp", "--rel-tol 1e-3", 1},
      {"as1-oc-214.stp", "--rel-tol 2e-3", 0},
  };
  for (const CheckCase& c : cases) {
    std::string out;
    EXPECT_EQ(RunIdCard("check '" + (SharedStep() / c.file).string() + "' " +
                            c.options,
                        out),
              c.exitCode)
        << c.file << " " << c.options << "\n"
        << out;
    EXPECT_EQ(out.find("out of tolerance") != std::string::npos,
              c.exitCode == 1)
        << c.file;
  }
}

TEST_F(SharedParts, TheTwoExportsOfOneAssemblyCompareEqual) {
  const StepPart before = Read(SharedStep() / "as1-tu-203.stp");
  const StepPart after = Read(SharedStep() / "as1-oc-214.stp");
  const Validation loose = CompareParts(before, after, Tolerances());
  EXPECT_TRUE(loose.Passed());
  EXPECT_EQ(loose.rows.size(), 3U * (1 + 18)) << "every solid matched";
  EXPECT_EQ(loose.notes.size(), 1U) << loose.notes.back();

  // Below the real deviation, the volumes and areas that differ are flagged,
  // and only they: the centroids still agree.
  Tolerances tight;
  tight.relative = 1e-9;
  const Validation strict = CompareParts(before, after, tight);
  EXPECT_FALSE(strict.Passed());
  int flagged = 0;
  for (const ValidationRow& row : strict.rows) {
    if (row.ok) continue;
    ++flagged;
    EXPECT_NE(row.property, Property::Centroid) << row.element;
    EXPECT_GT(row.deviation, 1e-9) << row.element;
  }
  EXPECT_GT(flagged, 0);
  EXPECT_FALSE(strict.rows[0].ok) << "the part's volume differs by 3e-9";
}

TEST_F(SharedParts, AFileComparedWithItselfShowsNoDeviation) {
  const StepPart part = Read(SharedStep() / "as1-oc-214.stp");
  const Validation v = CompareParts(part, part, Tolerances());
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

  // The properties flagged when the bracket is compared with the copy.
  std::set<std::string> Flagged(const fs::path& copy) {
    const Validation v =
        CompareParts(Read(PYX_SAMPLE_PART), Read(copy), Tolerances());
    std::set<std::string> flagged;
    for (const ValidationRow& row : v.rows) {
      if (!row.ok) flagged.insert(PropertyName(row.property));
    }
    EXPECT_EQ(v.rows.size(), 6U)
        << "the part and its solid, three properties each";
    return flagged;
  }

  ScratchFolder scratch;
  const fs::path folder;
};

TEST_F(BracketCopies, AMovedCopyIsFlaggedOnItsCentroidsOnly) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(0.5, 0.0, 0.0));
  EXPECT_EQ(Flagged(Copy(move, "moved.step")),
            std::set<std::string>{"centroid"});
}

TEST_F(BracketCopies, ACopyScaledAboutItsCentroidIsFlaggedOnVolumeAndArea) {
  const StepPart original = Read(PYX_SAMPLE_PART);
  const auto& c = original.elements.front().centroid;
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(c[0], c[1], c[2]), 1.001);
  EXPECT_EQ(Flagged(Copy(scale, "scaled.step")),
            (std::set<std::string>{"area", "volume"}));
}

TEST_F(BracketCopies, AnIdenticalCopyPasses) {
  EXPECT_TRUE(Flagged(Copy(gp_Trsf(), "same.step")).empty());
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
  EXPECT_TRUE(JsonSyntax(out).Valid()) << out;
  EXPECT_NE(out.find("\"passed\": true"), std::string::npos);

  EXPECT_EQ(RunIdCard("check " + sample + " --json", out), 0);
  EXPECT_TRUE(JsonSyntax(out).Valid()) << out;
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
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(RunIdCard(c.arguments, out), 2) << c.arguments;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.arguments << "\n"
                                                      << out;
  }
}

}  // namespace
