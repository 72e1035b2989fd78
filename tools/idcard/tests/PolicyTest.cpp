// The policy: each kind's warning and failure levels at their edges, the
// levels' texts, a policy file over the defaults and the command line over
// both as idcard policy shows them, malformed policy files, and the defaults
// on sound exports (no failure) and on the losses the tests make (each
// fails).

#include <gtest/gtest.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HolePlate.h"
#include "JsonSyntax.h"
#include "MislabelledBracket.h"
#include "PlacedAssembly.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/compare/CompareParts.h"
#include "judge/rows/RowMaker.h"
#include "judge/rows/Verdict.h"
#include "part/FileDigest.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

constexpr double kDiagonal = 1000.0;  // mm, of the parts the rows are about
constexpr double kExpected = 5000.0;  // the expected value of a ratio kind

// A row of kind whose deviation is deviation (relative, or mm for a
// distance), judged by policy.
RowResult Judged(const Policy& policy, ToleranceKind kind, double deviation) {
  Validation v;
  v.policy = policy;
  v.diagonal = kDiagonal;
  RowMaker rows(v, "part", {}, {});
  if (IsDistance(kind)) {
    return rows.Point(Property::Centroid, kind, {0, 0, 0}, {deviation, 0, 0})
        .result;
  }
  // The property names the row; the kind alone decides its levels.
  return rows
      .Relative(Property::Volume, kind, kExpected,
                kExpected * (1.0 + deviation))
      .result;
}

// Just within the warning level, just over it, just within the failure
// level, just over it: pass, warning, warning, fail, for every kind at its
// defaults.
TEST(PolicyLevels, EachKindJudgesRowsAtTheEdgesOfItsTwoLevels) {
  const Policy policy;
  const struct {
    bool failure;  // of the failure level, else of the warning level
    double times;
    RowResult result;
  } edges[] = {{false, 0.99, RowResult::Pass},
               {false, 1.01, RowResult::Warning},
               {true, 0.99, RowResult::Warning},
               {true, 1.01, RowResult::Fail}};
  for (ToleranceKind kind : kToleranceKinds) {
    const double reference = IsDistance(kind) ? kDiagonal : kExpected;
    for (const auto& edge : edges) {
      const double level = edge.failure ? policy.FailureLimit(kind, reference)
                                        : policy.WarningLimit(kind, reference);
      EXPECT_EQ(Judged(policy, kind, level * edge.times), edge.result)
          << ToleranceKindName(kind) << ": " << edge.times << " times the "
          << (edge.failure ? "failure" : "warning") << " level " << level;
    }
    EXPECT_LT(policy.WarningLimit(kind, reference),
              policy.FailureLimit(kind, reference))
        << ToleranceKindName(kind) << ": a warning before a failure";
  }
}

// Levels in their units, levels out of order, values that are no number.
TEST(PolicyLevels, AbsoluteLevelsAndAWarningOverTheFailureAreJudgedAsSet) {
  Policy absolute;
  absolute[ToleranceKind::Area].failure = {5.0, true,
                                           PolicySource::CommandLine};
  absolute[ToleranceKind::Centroid].failure = {0.05, true,
                                               PolicySource::PolicyFile};
  Policy inverted;
  inverted[ToleranceKind::Volume].warning.value = 1e-2;
  const struct {
    const char* what;
    const Policy& policy;
    ToleranceKind kind;
    double deviation;
    RowResult result;
  } cases[] = {
      {"area 4 mm2 off, failure 5 mm2", absolute, ToleranceKind::Area,
       4.0 / kExpected, RowResult::Warning},
      {"area 6 mm2 off, failure 5 mm2", absolute, ToleranceKind::Area,
       6.0 / kExpected, RowResult::Fail},
      {"centroid 0.049 mm off, failure 0.05 mm", absolute,
       ToleranceKind::Centroid, 0.049, RowResult::Warning},
      {"centroid 0.051 mm off, failure 0.05 mm", absolute,
       ToleranceKind::Centroid, 0.051, RowResult::Fail},
      {"centroid 0.019 mm off, warning 2e-5 of 1000 mm", absolute,
       ToleranceKind::Centroid, 0.019, RowResult::Pass},
      {"a warning over the failure level: no warning between", inverted,
       ToleranceKind::Volume, 5e-3, RowResult::Fail},
      {"within both", inverted, ToleranceKind::Volume, 5e-4, RowResult::Pass},
      {"not a number", absolute, ToleranceKind::Volume, std::nan(""),
       RowResult::Fail},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Judged(c.policy, c.kind, c.deviation), c.result) << c.what;

  // Counts are exact, whatever the policy.
  Validation v;
  RowMaker rows(v, "part", {}, {});
  EXPECT_EQ(rows.Count(Property::Solids, 5, 5).result, RowResult::Pass);
  EXPECT_EQ(rows.Count(Property::Solids, 5, 6).result, RowResult::Fail);
}

TEST(PolicyLevels, ALevelReadsAsRelativeAPercentOrInTheKindsUnit) {
  const struct {
    const char* text;
    ToleranceKind kind;
    bool read;
    double value;
    bool absolute;
  } cases[] = {
      {"2e-3", ToleranceKind::Area, true, 2e-3, false},
      {"0.2%", ToleranceKind::Area, true, 2e-3, false},
      {"3mm2", ToleranceKind::Area, true, 3.0, true},
      {"0.5 mm3", ToleranceKind::Volume, true, 0.5, true},
      {"0.05mm", ToleranceKind::Centroid, true, 0.05, true},
      {"1e-4", ToleranceKind::Shape, true, 1e-4, false},
      {"0", ToleranceKind::Length, true, 0.0, false},
      {"3mm", ToleranceKind::Area, false, 0, false},
      {"0.05mm2", ToleranceKind::Centroid, false, 0, false},
      {"0.05 inch", ToleranceKind::Centroid, false, 0, false},
      {"-1e-3", ToleranceKind::Volume, false, 0, false},
      {"1e400", ToleranceKind::Volume, false, 0, false},
      {"nan", ToleranceKind::Volume, false, 0, false},
      {"", ToleranceKind::Volume, false, 0, false},
      {"abc", ToleranceKind::Volume, false, 0, false},
  };
  for (const auto& c : cases) {
    ToleranceBound bound;
    std::string error;
    ASSERT_EQ(ToleranceBound::Read(c.text, c.kind, bound, error), c.read)
        << "'" << c.text << "' " << error;
    if (!c.read) {
      EXPECT_NE(error.find(std::string("not '") + c.text + "'"),
                std::string::npos)
          << error;
      continue;
    }
    EXPECT_DOUBLE_EQ(bound.value, c.value) << c.text;
    EXPECT_EQ(bound.absolute, c.absolute) << c.text;
  }
}

// --- A policy file and the command line ---

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The fields of each line of idcard policy, split where two spaces or more
// stand between them.
std::vector<std::vector<std::string>> PolicyLines(const std::string& out) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(out);
  const std::regex gap(" {2,}");
  for (std::string line; std::getline(in, line);) {
    lines.emplace_back(
        std::sregex_token_iterator(line.begin(), line.end(), gap, -1),
        std::sregex_token_iterator());
  }
  return lines;
}

class PolicyFiles : public ::testing::Test {
 protected:
  PolicyFiles()
      : scratch(ScratchFolder::ForThisTest("policy")), folder(scratch.Path()) {}
  ScratchFolder scratch;
  const fs::path folder;
};

// One site's levels, in TOML and in JSON alike; on the command line --tol
// overrides the file's area failure and --warn the volume's default.
const struct {
  const char* name;
  const char* text;
} kSitePolicies[] = {
    {"site.toml",
     "# the levels of our site\n"
     "[area]\n"
     "warning = 5e-5\n"
     "failure = \"0.2%\"\n"
     "\n"
     "[centroid]\n"
     "failure = \"0.05mm\"\n"},
    {"site.json",
     "{\n"
     "  \"area\": {\"warning\": 5e-5, \"failure\": \"0.2%\"},\n"
     "  \"centroid\": {\"failure\": \"0.05mm\"}\n"
     "}\n"},
};

TEST_F(PolicyFiles, IdcardPolicyShowsEachLevelAndWhereItCameFrom) {
  for (const auto& site : kSitePolicies) {
    SCOPED_TRACE(site.name);
    const fs::path file = folder / site.name;
    Write(file, site.text);
    std::string out;
    ASSERT_EQ(RunIdCard("policy --policy " + Quoted(file) +
                            " --tol area=1e-3 --warn volume=2e-4",
                        out),
              0)
        << out;
    const auto lines = PolicyLines(out);
    ASSERT_EQ(lines.size(), 2 + kToleranceKinds.size() + 1) << out;
    EXPECT_EQ(lines[0],
              std::vector<std::string>{"policy file: " + file.string()});
    const std::string from = "policy file";
    const std::vector<std::vector<std::string>> expected = {
        {"kind", "warning over", "from", "failure over", "from"},
        {"volume", "0.0002", "command line", "0.001", "default"},
        {"area", "5e-05", from, "0.001", "command line"},
        {"length", "0.0001", "default", "0.001", "default"},
        {"centroid", "2e-05 of the diagonal", "default", "0.05 mm", from},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(lines[1 + i], expected[i]) << out;
    EXPECT_EQ(lines.back(),
              (std::vector<std::string>{"counts", "exact", "exact"}));
  }
  std::string out;
  ASSERT_EQ(RunIdCard("policy", out), 0) << out;
  EXPECT_EQ(PolicyLines(out)[0], std::vector<std::string>{"policy file: none"});
}

// A plate whose embedded area is 1.5e-3 off: it warns by default and under
// the site's policy (failure 0.2%), fails held to 1e-3 on the command line
// or under --strict; the audit says where the levels came from and gives
// the policy file's digest.
TEST_F(PolicyFiles, ThePolicyInForceJudgesTheRowsAndTheAuditSaysWhence) {
  const fs::path plate = folder / "plate.step";
  ASSERT_TRUE(WriteValidatedPlate(plate.string(), 1.0015));
  const fs::path site = folder / kSitePolicies[0].name;
  Write(site, kSitePolicies[0].text);
  const std::string policy = " --policy " + Quoted(site);
  FileDigest digest;
  std::string error;
  ASSERT_TRUE(FileDigest::Of(site.string(), digest, error)) << error;
  const struct {
    std::string options;
    int exitCode;
    const char* result;
    double failure;
    const char* from;
  } cases[] = {
      {"", 0, "warning", 3e-3, "default"},
      {policy, 0, "warning", 2e-3, "policy file"},
      {policy + " --tol area=1e-3", 1, "fail", 1e-3, "command line"},
      {policy + " --rel-tol 1e-2", 0, "warning", 1e-2, "command line"},
      {policy + " --strict", 1, "warning", 2e-3, "policy file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    const fs::path report = folder / "report.json";
    std::string said;
    ASSERT_EQ(RunIdCard("check " + Quoted(plate) + c.options + " --json", said,
                        "", report.string()),
              c.exitCode)
        << said;
    const nlohmann::json json = ParsedJson(ReadFileBytes(report.string()));
    int areas = 0;
    for (const nlohmann::json& row : json["rows"]) {
      if (row["property"] != "area") continue;
      ++areas;
      EXPECT_EQ(row["result"], c.result) << row;
    }
    EXPECT_EQ(areas, 2) << "the part's and its solid's";
    const nlohmann::json& area = json["audit"]["tolerances"]["area"];
    EXPECT_DOUBLE_EQ(area["failure"]["value"].get<double>(), c.failure);
    EXPECT_EQ(area["failure"]["from"], c.from);
    EXPECT_EQ(area["failure"]["unit"],
              "relative");  // The policy file's bytes are part of the audit
                            // where one was given.
    const nlohmann::json& file = json["audit"]["policy"];
    EXPECT_EQ(file.is_null(), c.options.find("--policy") == std::string::npos);
    if (!file.is_null()) {
      EXPECT_EQ(file["sha256"], digest.sha256);
    }
  }
  std::string table;
  ASSERT_EQ(RunIdCard("check " + Quoted(plate) + policy, table), 0) << table;
  EXPECT_NE(table.find("\npolicy: " + site.string() + ", " +
                       std::to_string(digest.bytes) + " bytes, SHA-256 " +
                       digest.sha256 + "\n"),
            std::string::npos)
      << table;
}

// A policy file that is no policy: one line naming the file and the line
// of the fault, exit 2, and nothing written, for check, policy and batch.
TEST_F(PolicyFiles, AMalformedPolicyFileIsRefusedNamingItsLine) {
  const struct {
    const char* name;
    const char* text;
    const char* said;  // after "idcard: FILE: "
  } cases[] = {
      {"syntax.toml", "[area]\nwarning = 1e-4\nfailure = = 2e-3\n", "line 3: "},
      {"kind.toml", "[volume]\nfailure = 1e-3\n\n[volum]\nfailure = 1\n",
       "line 4: unknown kind 'volum' (the kinds are volume, area, length, "
       "centroid, notional, shape, pmi-length, pmi-area)"},
      {"unit.toml", "[centroid]\nfailure = \"0.05 inch\"\n",
       "line 2: centroid.failure needs a finite number, 0 or more, relative "
       "or in mm (centroid=0.05mm), not '0.05 inch'"},
      {"level.toml", "[area]\nwarn = 1e-4\n",
       "line 2: unknown level 'warn' of area (the levels are warning and "
       "failure)"},
      {"flat.toml", "area = 1e-3\n",
       "line 1: 'area' needs a table of its levels, warning and failure"},
      {"negative.toml", "[area]\n\nfailure = -1\n",
       "line 3: area.failure needs a finite number, 0 or more"},
      {"list.toml", "[shape]\n# in mm\nfailure = [0.05]\n",
       "line 3: shape.failure needs a number or a text"},
      {"empty.toml", "[area]\n", "line 1: 'area' sets no level"},
      {"infinite.toml", "[volume]\nwarning = inf\n",
       "line 2: volume.warning needs a finite number, 0 or more, relative or "
       "in mm3 (volume=2e-3), not 'inf'"},
      {"syntax.json", "{\n  \"area\": {\n    \"failure\": 2e-3,\n  }\n}\n",
       "line 4: "},
      {"kind.json", "{\n  \"area\": {\"failure\": 2e-3},\n  \"volum\": {}\n}\n",
       "line 3: unknown kind 'volum'"},
      {"value.json", "{\n  \"area\": {\n    \"failure\": true\n  }\n}\n",
       "line 3: area.failure needs a number or a text"},
      {"list.json", "[1, 2]\n", "line 1: a policy is an object of kinds"},
      {"content", "{\"area\": {\"warning\": \"1e-4\",\n\"failure\": \"x\"}}",
       "line 2: area.failure needs"},
  };
  const fs::path html = folder / "report.html";
  const fs::path manifest = folder / "m.csv";
  const fs::path results = folder / "results";
  Write(manifest, "file\n" + std::string(PYX_SAMPLE_PART) + "\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / c.name;
    Write(file, c.text);
    const std::string start = "idcard: " + file.string() + ": " + c.said;
    for (const std::string& command :
         {"check '" + std::string(PYX_SAMPLE_PART) + "' --html " + Quoted(html),
          std::string("policy"),
          "batch " + Quoted(manifest) + " --out " + Quoted(results)}) {
      std::string said;
      EXPECT_EQ(RunIdCard(command + " --policy " + Quoted(file), said), 2)
          << said;
      EXPECT_EQ(said.rfind(start, 0), 0U) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_FALSE(fs::exists(html)) << said;
      EXPECT_FALSE(fs::exists(results)) << said;
    }
  }
  std::string said;
  EXPECT_EQ(
      RunIdCard("policy --policy " + Quoted(folder / "absent.toml"), said), 2);
  EXPECT_NE(said.find("cannot read the policy file"), std::string::npos)
      << said;
}

// --- The defaults, on sound exports and on losses ---

StepPart Read(const fs::path& path, std::vector<TopoDS_Shape>* shapes) {
  StepPart part;
  std::string error;
  EXPECT_TRUE(ReadStepPart(path.string(), part, error, nullptr, shapes))
      << path << ": " << error;
  return part;
}

// The rows of a comparison at the default policy that fail, as "element
// property".
std::vector<std::string> Failing(const Validation& v) {
  std::vector<std::string> failing;
  for (const ValidationRow& row : v.rows) {
    if (row.Failed())
      failing.push_back(row.element + " " + PropertyName(row.property));
  }
  return failing;
}

Validation CompareAtDefaults(const fs::path& before, const fs::path& after) {
  std::vector<TopoDS_Shape> beforeShapes, afterShapes;
  const StepPart b = Read(before, &beforeShapes);
  const StepPart a = Read(after, &afterShapes);
  const ComparedShapes shapes{beforeShapes, afterShapes};
  return CompareParts(b, a, Policy(), &shapes);
}

TEST(PolicyDefaults, NoSoundSharedExportFailsARow) {
  const fs::path step(PYX_SHARED_STEP_DIR);
  if (!fs::is_directory(step)) GTEST_SKIP() << "no shared STEP parts";
  for (const char* file : {"as1-oc-214.stp", "as1-tu-203.stp", "io1-tu-203.stp",
                           "nist_ctc_01_asme1_ap203.stp"}) {
    const Validation v = CheckEmbedded(Read(step / file, nullptr), Policy());
    EXPECT_TRUE(Failing(v).empty()) << file << ": " << Failing(v).front();
    EXPECT_TRUE(Verdict::Of(v).Passed()) << file;
  }
  const Validation compared =
      CompareAtDefaults(step / "as1-tu-203.stp", step / "as1-oc-214.stp");
  EXPECT_TRUE(Failing(compared).empty()) << Failing(compared).front();
  EXPECT_STREQ(Verdict::Of(compared).Name(), "pass");
}

TopoDS_Shape SampleShape() {
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(PYX_SAMPLE_PART), IFSelect_RetDone);
  reader.TransferRoots();
  return reader.OneShape();
}

bool WriteShape(const TopoDS_Shape& shape, const fs::path& path) {
  STEPControl_Writer writer;
  return writer.Transfer(shape, STEPControl_AsIs) == IFSelect_RetDone &&
         writer.Write(path.string().c_str()) == IFSelect_RetDone;
}

// The bracket with the first of its faces dropped, as a translation that
// loses a face leaves it.
TopoDS_Shape WithoutAFace(const TopoDS_Shape& shape) {
  BRepTools_ReShape reshape;
  reshape.Remove(TopExp_Explorer(shape, TopAbs_FACE).Current());
  return reshape.Apply(shape);
}

// The bracket beside a box, and the bracket alone: a solid missing.
TopoDS_Shape WithABox(const TopoDS_Shape& shape) {
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both, shape);
  builder.Add(both,
              BRepPrimAPI_MakeBox(gp_Pnt(200, 0, 0), 20.0, 20.0, 20.0).Shape());
  return both;
}

// Each loss the tests make fails at the default policy, on the row that
// shows it.
TEST(PolicyDefaults, EveryGeneratedLossFailsTheRowThatShowsIt) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("losses"));
  const fs::path folder = scratch.Path();
  const auto at = [&folder](const char* name) { return folder / name; };
  const TopoDS_Shape bracket = SampleShape();
  gp_Trsf half;
  half.SetTranslation(gp_Vec(0.5, 0.0, 0.0));
  ASSERT_TRUE(WriteShape(bracket, at("bracket.step")));
  ASSERT_TRUE(WriteShape(WithoutAFace(bracket), at("face-dropped.step")));
  ASSERT_TRUE(WriteShape(WithABox(bracket), at("with-box.step")));
  ASSERT_TRUE(WriteShape(BRepBuilderAPI_Transform(bracket, half, true).Shape(),
                         at("moved.step")));
  Write(at("inches.step"), MislabelledBracket());
  ASSERT_TRUE(WriteHolePlate(at("holes-20.step").string(), 20.0));
  ASSERT_TRUE(WriteHolePlate(at("holes-22.step").string(), 22.0));
  ASSERT_TRUE(WriteHolePlate(at("holes-20.5.step").string(), 20.5));
  ASSERT_TRUE(
      WriteAssembly(at("assembly.step").string(), gp_Trsf(), false, false));
  ASSERT_TRUE(WriteAssembly(at("assembly-bar-grown.step").string(), gp_Trsf(),
                            true, true));
  const struct {
    const char* what;
    const char* before;
    const char* after;
    const char* failing;  // "element property" of a row that must fail
  } losses[] = {
      {"a face dropped", "bracket.step", "face-dropped.step", "part area"},
      {"a solid missing", "with-box.step", "bracket.step", "part solids"},
      {"moved 0.5 mm", "bracket.step", "moved.step", "part centroid"},
      {"a unit mislabelled", "bracket.step", "inches.step", "after scale"},
      {"the holes moved 2 mm", "holes-20.step", "holes-22.step",
       "SOLID-1 Plate shape"},
      {"the holes moved 0.5 mm", "holes-20.step", "holes-20.5.step",
       "SOLID-1 Plate shape"},
      {"a solid 1% larger", "assembly.step", "assembly-bar-grown.step",
       "part volume"},
  };
  for (const auto& loss : losses) {
    const std::vector<std::string> failing =
        Failing(CompareAtDefaults(at(loss.before), at(loss.after)));
    EXPECT_NE(std::find(failing.begin(), failing.end(), loss.failing),
              failing.end())
        << loss.what << ": " << ::testing::PrintToString(failing);
  }
  // The same files against themselves pass.
  for (const char* file : {"bracket.step", "holes-20.step", "assembly.step"}) {
    EXPECT_TRUE(Failing(CompareAtDefaults(at(file), at(file))).empty()) << file;
  }
}

}  // namespace

}  // namespace idcard
