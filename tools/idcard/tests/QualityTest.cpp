#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "ToolRun.h"
#include "judge/quality/QualityCheck.h"
#include "judge/quality/QualityRows.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

std::string TextOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// shape as a STEP file's text, as a translation writes it.
std::string StepText(const TopoDS_Shape& shape, const fs::path& folder) {
  STEPControl_Writer writer;
  writer.Transfer(shape, STEPControl_AsIs);
  const fs::path path = folder / "written.step";
  EXPECT_EQ(writer.Write(path.string().c_str()), IFSelect_RetDone);
  return TextOf(path);
}

TopoDS_Shape Prism(std::initializer_list<gp_Pnt> corners, double height) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& corner : corners) polygon.Add(corner);
  polygon.Close();
  const TopoDS_Face base = BRepBuilderAPI_MakeFace(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(base, gp_Vec(0, 0, height)).Shape();
}

TopoDS_Shape Box() { return BRepPrimAPI_MakeBox(20, 10, 5).Shape(); }

// The box whose closed shell lists five of its six faces, as a translation
// that dropped a face writes it.
std::string FiveFacedBox(const fs::path& folder) {
  const std::string text = StepText(Box(), folder);
  const std::regex lastFace(R"((CLOSED_SHELL\('',\(#\d+(?:,#\d+)*),#\d+\)\))");
  return std::regex_replace(text, lastFace, "$1))",
                            std::regex_constants::format_first_only)
      .replace(0, 0, "");
}

// The box with the point of one vertex a millimetre off the ends of its
// edges: the reader closes the gap by inflating the tolerances to 1 mm.
std::string GappedBox(const fs::path& folder) {
  const std::string text = StepText(Box(), folder);
  std::smatch vertex, point;
  EXPECT_TRUE(std::regex_search(text, vertex,
                                std::regex(R"(VERTEX_POINT\('',#(\d+)\))")));
  const std::string at = "#" + vertex[1].str() + " = CARTESIAN_POINT('',(";
  const std::size_t x = text.find(at) + at.size();
  const std::size_t comma = text.find(',', x);
  const double moved = std::stod(text.substr(x, comma - x)) + 1.0;
  return text.substr(0, x) + std::to_string(moved) + text.substr(comma);
}

// A box's wire drawn as a bow tie: its base and top cross themselves.
TopoDS_Shape BowTie() {
  return Prism(
      {gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(10, 0, 0), gp_Pnt(0, 10, 0)},
      5);
}

// A block with one corner cut 2 micrometres wide: a sliver face, with two
// small edges.
TopoDS_Shape Sliver() {
  return Prism({gp_Pnt(0, 0, 0), gp_Pnt(20, 0, 0), gp_Pnt(20, 10, 0),
                gp_Pnt(0.0015, 10, 0), gp_Pnt(0, 9.9985, 0)},
               5);
}

// Two boxes overlapping, their shells made one solid: its faces cross.
TopoDS_Shape Overlapping() {
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  for (const double at : {0.0, 5.0}) {
    const TopoDS_Shape box =
        BRepPrimAPI_MakeBox(gp_Pnt(at, at, at), 10, 10, 10).Shape();
    builder.Add(solid, TopExp_Explorer(box, TopAbs_SHELL).Current());
  }
  return solid;
}

struct Defect {
  const char* name;
  std::function<std::string(const fs::path&)> text;  // the part's STEP text
  Property property;
  RowResult result;
  const char* said;     // in the finding's words
  const char* uidKind;  // what the row is about: "FACE", "EDGE", "SHELL"
  int exitStatus;
};

// A case by its name in the tests' list, not its bytes.
void PrintTo(const Defect& defect, std::ostream* out) { *out << defect.name; }

std::function<std::string(const fs::path&)> Written(TopoDS_Shape (*make)()) {
  return [make](const fs::path& folder) { return StepText(make(), folder); };
}

const Defect kDefects[] = {
    {"FiveFacedBox", FiveFacedBox, Property::Solid, RowResult::Fail,
     "the reader made 0", "SHELL", 1},
    {"FiveFacedBoxFreeEdges", FiveFacedBox, Property::Closed, RowResult::Fail,
     "4 free edges, 60.000000 long", "EDGE", 1},
    {"GappedBox", GappedBox, Property::Gap, RowResult::Warning, "largest 1.0",
     "EDGE", 0},
    {"SliverFace", Written(Sliver), Property::Thin, RowResult::Warning,
     "1 faces wide under", "FACE", 0},
    {"SliverEdges", Written(Sliver), Property::Small, RowResult::Warning,
     "2 edges long under", "EDGE", 0},
    {"Overlapping", Written(Overlapping), Property::Intersection,
     RowResult::Fail, "pairs of faces cross", "FACE", 1},
};

// What a quality row's side says.
std::string Said(const RowSide& side) {
  const side::Quality* quality = std::get_if<side::Quality>(&side);
  return quality ? quality->text : "";
}

class QualityDefect : public ::testing::TestWithParam<Defect> {};

// The quality rows check --quality gives the part at path.
Validation QualityOf(const fs::path& path) {
  StepPart part;
  std::string error;
  std::vector<TopoDS_Shape> shapes;
  EXPECT_TRUE(ReadStepPart(path.string(), part, error, nullptr, &shapes))
      << error;
  Validation v;
  const QualityLimits limits;
  AddQualityRows(v, part, PartQuality(part, shapes, limits), limits);
  return v;
}

TEST_P(QualityDefect, IsFoundNamedOnItsElementsAndExits) {
  const Defect& d = GetParam();
  const ScratchFolder folder(std::string("quality-") + d.name);
  const fs::path path = folder.Path() / "part.step";
  std::ofstream(path) << d.text(folder.Path());
  const Validation v = QualityOf(path);
  const ValidationRow* found = nullptr;
  std::string rows;
  for (const ValidationRow& row : v.rows) {
    const std::string said = Said(row.actual);
    rows += std::string(PropertyName(row.property)) + ": " + said + "\n";
    if (row.property == d.property && said.find(d.said) != std::string::npos)
      found = &row;
  }
  ASSERT_NE(found, nullptr) << "no " << PropertyName(d.property) << " row says "
                            << d.said << "; the rows:\n"
                            << rows;
  EXPECT_EQ(found->result, d.result);
  ASSERT_FALSE(found->actualUids.empty());
  for (const std::string& uid : found->actualUids)
    EXPECT_EQ(uid.rfind(d.uidKind, 0), 0U) << uid;
  std::string output;
  EXPECT_EQ(RunIdCard("check --quality '" + path.string() + "'", output),
            d.exitStatus)
      << output;
  EXPECT_NE(output.find(d.said), std::string::npos) << output;
  // The JSON row names the same elements, as the report selects them.
  const fs::path json = folder.Path() / "rows.json";
  RunIdCard("check --quality --json '" + path.string() + "'", output, "",
            json.string());
  const nlohmann::json listing = ParsedJson(TextOf(json)).at("rows");
  bool listed = false;
  for (const nlohmann::json& row : listing) {
    listed = listed || (row.at("property") == PropertyName(d.property) &&
                        row.contains("uids") &&
                        row.at("uids").at(1) == found->actualUids);
  }
  EXPECT_TRUE(listed) << listing.dump(1);
}

INSTANTIATE_TEST_SUITE_P(Defects, QualityDefect, ::testing::ValuesIn(kDefects),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A part of one solid as built, before any reader heals it: its faces and
// edges are not elements of the card, so what is found is on the solid.
std::vector<QualityFinding> FoundOn(const TopoDS_Shape& solid) {
  StepPart part;
  Bnd_Box box;
  BRepBndLib::Add(solid, box);
  part.diagonal = std::sqrt(box.SquareExtent());
  part.elements.resize(2);
  part.elements[0].uid = "PART-1";
  part.elements[1].uid = "SOLID-1";
  part.elements[1].kind = ElemSolid;
  return FindQuality(part, {solid, solid}, QualityLimits());
}

// Whether a finding of that kind was found, and whether it fails.
std::optional<bool> Fails(const std::vector<QualityFinding>& found,
                          const std::string& kind) {
  for (const QualityFinding& f : found) {
    EXPECT_EQ(f.solidUid, "SOLID-1");
    if (f.kind == kind) return f.fails;
  }
  return std::nullopt;
}

TEST(QualityOfAShape, ASelfIntersectingWireIsInvalid) {
  EXPECT_EQ(Fails(FoundOn(BowTie()), "self intersecting wire"), true);
}

// Small edges and thin faces warn, unless their own vertices' tolerance
// swallows them: then they are no feature of the part but a defect.
TEST(QualityOfAShape, WhatItsVerticesToleranceSwallowsFails) {
  const TopoDS_Shape sliver = Sliver();
  EXPECT_EQ(Fails(FoundOn(sliver), "edges under the limit"), false);
  EXPECT_EQ(Fails(FoundOn(sliver), "faces under the limit"), false);
  BRep_Builder builder;
  for (TopExp_Explorer v(sliver, TopAbs_VERTEX); v.More(); v.Next())
    builder.UpdateVertex(TopoDS::Vertex(v.Current()), 0.01);
  const std::vector<QualityFinding> found = FoundOn(sliver);
  EXPECT_EQ(Fails(found, "edges within their vertices' tolerance"), true);
  EXPECT_EQ(Fails(found, "faces within their vertices' tolerance"), true);
  EXPECT_EQ(Fails(found, "edges under the limit"), std::nullopt);
}

}  // namespace

namespace {

// Sound parts from real exporters, and the sample: no quality row fails.
std::vector<fs::path> SoundParts() {
  std::vector<fs::path> parts = {PYX_SAMPLE_PART};
  std::error_code absent;
  for (const auto& entry : fs::directory_iterator(PYX_SHARED_STEP_DIR, absent))
    if (entry.path().extension() == ".stp") parts.push_back(entry.path());
  return parts;
}

TEST(QualityOfSoundParts, NoRowFails) {
  const std::vector<fs::path> parts = SoundParts();
  if (parts.size() == 1)
    std::printf("(no shared files in %s: the sample alone)\n",
                PYX_SHARED_STEP_DIR);
  for (const fs::path& path : parts) {
    const Validation v = QualityOf(path);
    EXPECT_GE(v.rows.size(), 7U) << path;
    for (const ValidationRow& row : v.rows) {
      EXPECT_NE(row.result, RowResult::Fail)
          << path << ": " << PropertyName(row.property) << " "
          << Said(row.actual);
    }
  }
}

}  // namespace

namespace {

// The parts a test writes in its scratch folder, by name.
class QualityRun : public ::testing::Test {
 protected:
  QualityRun()
      : folder(
            std::string("quality-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = folder.Path() / name;
    std::ofstream(path) << text;
    return "'" + path.string() + "'";
  }

  const ScratchFolder folder;
};

TEST_F(QualityRun, TheCardOfEachDefectiveElementCarriesItsFindings) {
  const std::string sliver =
      Write("sliver.step", StepText(Sliver(), folder.Path()));
  std::string output;
  ASSERT_EQ(RunIdCard(sliver + " --quality --out with", output), 0) << output;
  ASSERT_EQ(RunIdCard(sliver + " --out without", output), 0) << output;
  const std::string card = "IdCard_Open CASCADE STEP translator 7.6 1.txt";
  const std::string with = TextOf(folder.Path() / "with" / card);
  const std::string without = TextOf(folder.Path() / "without" / card);
  ASSERT_FALSE(with.empty());
  // One face narrower than the limit, two edges shorter, and the solid.
  const std::regex face(
      R"(UID:FACE-\d+\n(\t[^\n]*\n)*\tQuality:warning: faces under the limit\n)");
  EXPECT_TRUE(std::regex_search(with, face)) << with;
  const std::regex solid(
      R"(UID:SOLID-1\n(\t[^\n]*\n)*\tQuality:warning: edges under the limit, )"
      R"(warning: faces under the limit\n)");
  EXPECT_TRUE(std::regex_search(with, solid)) << with;
  EXPECT_EQ(without.find("Quality:"), std::string::npos);
}

TEST_F(QualityRun, CompareFailsADefectAfterHasThatBeforeHasNot) {
  const std::string box = Write("box.step", StepText(Box(), folder.Path()));
  const std::string open = Write("open.step", FiveFacedBox(folder.Path()));
  const std::string sliver =
      Write("sliver.step", StepText(Sliver(), folder.Path()));
  std::string output;
  // The sound box against itself, and against the box that lost a face.
  EXPECT_EQ(RunIdCard("compare --quality " + box + " " + box, output), 0)
      << output;
  EXPECT_EQ(output.find("quality got better"), std::string::npos);
  EXPECT_EQ(RunIdCard("compare --quality " + box + " " + open, output), 1)
      << output;
  EXPECT_TRUE(std::regex_search(
      output,
      std::regex(
          R"(solid +none +the file declares 1 solid[^\n]*out of tolerance)")))
      << output;
  // A translation that mended the sliver: what got better is a note.
  RunIdCard("compare --quality " + sliver + " " + box, output);
  EXPECT_NE(output.find("quality got better: faces under the limit on 1 "
                        "solids before, 0 after"),
            std::string::npos)
      << output;
}

}  // namespace

namespace {

TEST_F(QualityRun, BatchQualityReachesEveryJobAndTheIndexCountsItApart) {
  Write("box.step", StepText(Box(), folder.Path()));
  Write("open.step", FiveFacedBox(folder.Path()));
  Write("checks.csv", "file\nbox.step\nopen.step\n");
  std::string output;
  const std::string manifest = "'" + (folder.Path() / "checks.csv").string() +
                               "' --out '" + (folder.Path() / "out").string() +
                               "'";
  EXPECT_EQ(RunIdCard("batch " + manifest + " --quality --html", output), 1)
      << output;
  const fs::path out = folder.Path() / "out";
  EXPECT_NE(TextOf(out / "jobs" / "1.json").find("\"property\": \"validity\""),
            std::string::npos);
  EXPECT_NE(TextOf(out / "jobs" / "2.json").find("\"property\": \"solid\""),
            std::string::npos);
  // The box that lost a face fails its solid and its shell's free edges.
  EXPECT_NE(
      TextOf(out / "index.html").find("model quality failed in 1 job (2 rows)"),
      std::string::npos)
      << TextOf(out / "index.html");
}

}  // namespace

namespace {

TEST_F(QualityRun, TheReportShowsDefectiveFacesInAColourOfTheirOwn) {
  const std::string sliver =
      Write("sliver.step", StepText(Sliver(), folder.Path()));
  const fs::path page = folder.Path() / "report.html";
  std::string output;
  ASSERT_EQ(
      RunIdCard("check --quality --html '" + page.string() + "' " + sliver,
                output),
      0)
      << output;
  const std::string html = TextOf(page);
  std::smatch defect, failure;
  ASSERT_TRUE(std::regex_search(html, defect,
                                std::regex(R"("defectColour":(\[[0-9,]+\]))")));
  ASSERT_TRUE(std::regex_search(
      html, failure, std::regex(R"("failureColour":(\[[0-9,]+\]))")));
  EXPECT_NE(defect[1].str(), failure[1].str());
  // The sliver, and the base and top that hold its two short edges.
  const std::regex defective(R"("defective":true)");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(html.begin(), html.end(), defective),
                    std::sregex_iterator()),
      3);
}

}  // namespace

namespace {

// An ID card holds no shape: its quality is not checked, never passed.
TEST_F(QualityRun, AnIdCardsQualityIsNotChecked) {
  std::string output;
  ASSERT_EQ(
      RunIdCard(std::string("'") + PYX_SAMPLE_PART + "' --out cards", output),
      0)
      << output;
  const std::string card =
      "'" + (folder.Path() / "cards" / "IdCard_Bracket.txt").string() + "'";
  EXPECT_EQ(RunIdCard("check --quality " + card, output), 0) << output;
  EXPECT_TRUE(std::regex_search(
      output,
      std::regex(R"(validity +valid +no shape: an ID card .*not checked)")))
      << output;
  EXPECT_NE(output.find("verdict: unchecked"), std::string::npos) << output;
  EXPECT_EQ(
      RunIdCard("compare --quality " + card + " '" + PYX_SAMPLE_PART + "'",
                output),
      0)
      << output;
  EXPECT_NE(output.find("not compared: the other side has none"),
            std::string::npos)
      << output;
}

}  // namespace

}  // namespace idcard
