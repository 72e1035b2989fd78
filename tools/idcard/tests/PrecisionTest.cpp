// A row whose figure at the default precision lies near a level is judged
// on figures taken again more finely, in check and in compare.

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepGProp.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GeneratedParts.h"
#include "JsonSyntax.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "judge/policy/NearLevel.h"
#include "judge/policy/Policy.h"
#include "judge/rows/RowMaker.h"
#include "part/CardFormat.h"
#include "read/card/IdCardFile.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

namespace fs = std::filesystem;

// The swept spline solid's area from its faces' own formulas: each cap a
// plane (exact by formula), the sides its perimeter times the 3 mm sweep.
double ExactSweptArea() {
  const TopoDS_Shape cap = SplinePlane(gp_Ax2());
  GProp_GProps capArea;
  BRepGProp::SurfaceProperties(cap, capArea, 1e-12);
  double perimeter = 0.0;
  for (TopExp_Explorer edge(cap, TopAbs_EDGE); edge.More(); edge.Next()) {
    BRepAdaptor_Curve curve(TopoDS::Edge(edge.Current()));
    perimeter += GCPnts_AbscissaPoint::Length(curve, 1e-15);
  }
  return 2.0 * capArea.Mass() + 3.0 * perimeter;
}

// The first area row the command gives in JSON.
nlohmann::json AreaRow(const std::string& command) {
  std::string out;
  RunIdCard(command + " --json", out);
  const nlohmann::json json = ParsedJson(out);
  for (const nlohmann::json& row : json.value("rows", nlohmann::json::array()))
    if (row["property"] == "area") return row;
  ADD_FAILURE() << "no area row in " << out;
  return {};
}

// The step file's card, in folder, with the area of its part, body and
// solid (the first three) set to area.
std::string CardWithArea(const std::string& step, const fs::path& folder,
                         double area) {
  std::string out;
  RunIdCard("'" + step + "' --out '" + folder.string() + "'", out);
  const std::string card = (folder / "IdCard_swept.txt").string();
  std::string text = ReadFileBytes(card);
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    at = text.find("\tArea:", at) + 6;
    text.replace(at, text.find('\n', at) - at, card::Number(area));
  }
  std::ofstream(card, std::ios::binary) << text;
  return card;
}

}  // namespace

// The file's area set just past the area's warning level from the true
// area, on either side: the figure integrated to 1e-7 is 5.5e-5 too large,
// which puts the row on the other side of the level, within the margin.
TEST(Precision, ARowNearALevelIsJudgedOnFinerFigures) {
  struct Case {
    const char* name;
    double trueDeviation;  // less the warning level
    bool fileAbove;        // the file's area above the true area
    const char* result;
  };
  const Case cases[] = {{"warns, passed coarsely", 5e-5, true, "warning"},
                        {"passes, warned coarsely", -5e-5, false, "pass"}};
  const ScratchFolder scratch(ScratchFolder::ForThisTest("precision"));
  const double exact = ExactSweptArea();
  const double warning = Policy().WarningLimit(ToleranceKind::Area, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t = warning + c.trueDeviation;
    const double file = c.fileAbove ? exact / (1.0 - t) : exact / (1.0 + t);
    const std::string step = (scratch.Path() / "swept.step").string();
    ASSERT_TRUE(WriteValidatedSolid(step, SweptSplineSolid(), "swept", file));
    // What the default precision alone would judge: the wrong side.
    StepPart coarse;
    std::string error;
    ASSERT_TRUE(ReadStepPart(step, coarse, error, nullptr)) << error;
    const double coarseDeviation =
        RelativeDeviation(file, coarse.elements.front().area);
    ASSERT_EQ(coarseDeviation > warning, t <= warning) << coarseDeviation;

    const std::string card = CardWithArea(step, scratch.Path(), file);
    for (const std::string& command :
         {"check '" + step + "'", "compare '" + card + "' '" + step + "'"}) {
      SCOPED_TRACE(command);
      const nlohmann::json row = AreaRow(command);
      EXPECT_EQ(row.value("result", ""), c.result) << row.dump();
      EXPECT_NEAR(row.value("deviation", 0.0), t, 1e-6) << row.dump();
    }
  }
}

// The margin about each level is kPrecisionMiss times the precision: of the
// deviation for volume and area, of the diagonal for the centroid; rows of
// other properties, and rows not read, are never near.
TEST(Precision, ARowIsNearALevelWithinTheMarginThePrecisionGives) {
  struct Case {
    const char* name;
    Property property;
    ToleranceKind kind;
    double deviation;  // as a share: of the expected value, of the diagonal
    bool notRead;
    bool near;
  };
  const Policy policy;
  const double w = policy.WarningLimit(ToleranceKind::Volume, 1.0);
  const double f = policy.FailureLimit(ToleranceKind::Area, 1.0);
  const double c = policy.WarningLimit(ToleranceKind::Centroid, 1.0);
  const double precision = 1e-7, margin = kPrecisionMiss * precision;
  const Case cases[] = {
      {"volume under the warning level, within", Property::Volume,
       ToleranceKind::Volume, w - 0.9 * margin, false, true},
      {"volume over the warning level, within", Property::Volume,
       ToleranceKind::Volume, w + 0.9 * margin, false, true},
      {"volume under the warning level, beyond", Property::Volume,
       ToleranceKind::Volume, w - 1.1 * margin, false, false},
      {"area at the failure level", Property::Area, ToleranceKind::Area, f,
       false, true},
      {"area far from either level", Property::Area, ToleranceKind::Area,
       (w + f) / 2, false, false},
      {"centroid within", Property::Centroid, ToleranceKind::Centroid,
       c + 0.9 * margin, false, true},
      {"centroid beyond", Property::Centroid, ToleranceKind::Centroid,
       c + 1.1 * margin, false, false},
      {"volume not read", Property::Volume, ToleranceKind::Volume, w, true,
       false},
      {"a PMI length", Property::Pmi, ToleranceKind::PmiLength, w, false,
       false}};
  Validation v;
  v.policy = policy;
  v.diagonal = 250.0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ValidationRow row;
    row.property = k.property;
    row.kind = k.kind;
    const double expected = 40.0;
    row.expected = side::Scalar{expected};
    row.actual = k.notRead ? RowSide(side::NotRead{}) : side::Scalar{expected};
    row.deviation = k.property == Property::Centroid ? k.deviation * v.diagonal
                                                     : k.deviation;
    EXPECT_EQ(NearALevel(row, v, precision), k.near);
    EXPECT_FALSE(NearALevel(row, v, 0.0)) << "a figure known exactly";
  }
}

// The card states the precision its figures were integrated to, and a card
// read back has it.
TEST(Precision, TheCardStatesItsPrecisionAndReadsItBack) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("precision-card"));
  const std::string step = (scratch.Path() / "plate.step").string();
  ASSERT_TRUE(WriteValidatedPlate(step));
  std::string out;
  ASSERT_EQ(
      RunIdCard("'" + step + "' --out '" + scratch.Path().string() + "'", out),
      0)
      << out;
  const std::string card = (scratch.Path() / "IdCard_Plate.txt").string();
  EXPECT_NE(ReadFileBytes(card).find("\tPrecision:1e-07\n"), std::string::npos);
  StepPart part;
  std::string error;
  ASSERT_TRUE(ReadIdCardFile(card, part, error)) << error;
  EXPECT_EQ(part.precision, Integrals::kDefaultPrecision);
}

}  // namespace idcard
