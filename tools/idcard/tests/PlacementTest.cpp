// Two exports of one assembly whose solids are placed otherwise (another
// origin and orientation), one of them with its length unit mislabelled and
// a solid modelled slightly differently: the scale found from the solids,
// the placement from their centroids, and only the changed solid failing
// besides. And the two pieces on plain numbers: the rigid placement fitted
// on points, the factor most solids agree on.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "PlacedAssembly.h"
#include "ToolRun.h"
#include "judge/compare/CompareParts.h"
#include "judge/compare/RigidPlacement.h"
#include "judge/compare/SolidScale.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

using Point = RigidPlacement::Point;

constexpr double kPi = 3.14159265358979323846;

// --- The rigid placement on plain points ---

// The placement turning by degrees about axis (any length), then moving by
// translation.
RigidPlacement Placement(Point axis, double degrees, Point translation) {
  const double norm = std::hypot(axis[0], axis[1], axis[2]);
  const double half = degrees * kPi / 360.0;
  RigidPlacement placement;
  placement.rotation = {std::cos(half), std::sin(half) * axis[0] / norm,
                        std::sin(half) * axis[1] / norm,
                        std::sin(half) * axis[2] / norm};
  placement.translation = translation;
  return placement;
}

std::vector<Point> Placed(const RigidPlacement& placement,
                          const std::vector<Point>& points) {
  std::vector<Point> placed;
  for (const Point& p : points) placed.push_back(placement.Apply(p));
  return placed;
}

double Distance(const Point& a, const Point& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

double LargestResidual(const RigidPlacement& fit,
                       const std::vector<Point>& from,
                       const std::vector<Point>& to) {
  double largest = 0.0;
  for (std::size_t i = 0; i < from.size(); ++i)
    largest = std::fmax(largest, Distance(fit.Apply(from[i]), to[i]));
  return largest;
}

// Centroids of solids of an assembly, not on one plane.
const std::vector<Point> kCentroids = {
    {0, 0, 0}, {80, 5, 3}, {20, 60, -7}, {45, 30, 25}, {-12, 40, 9}};

struct KnownPlacement {
  const char* what;
  Point axis;
  double degrees;
  Point translation;
};

TEST(RigidPlacement, AKnownPlacementIsRecovered) {
  const KnownPlacement cases[] = {
      {"identity", {0, 0, 1}, 0.0, {0, 0, 0}},
      {"translation alone", {0, 0, 1}, 0.0, {120, -45, 30}},
      {"rotation and translation", {1, 2, 3}, 37.0, {120, -45, 30}},
      {"a small rotation", {-3, 1, 0.5}, 0.01, {0.001, 0, 0}},
      {"half a turn", {0, 1, 1}, 180.0, {5, 5, 5}},
      {"nearly half a turn", {2, -1, 0}, 179.5, {0, 0, -300}},
  };
  for (const KnownPlacement& c : cases) {
    SCOPED_TRACE(c.what);
    const RigidPlacement known = Placement(c.axis, c.degrees, c.translation);
    const RigidPlacement fit =
        RigidPlacement::Fit(kCentroids, Placed(known, kCentroids));
    EXPECT_TRUE(fit.rotationDetermined);
    EXPECT_NEAR(fit.AngleDegrees(), c.degrees, 1e-9);
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(fit.translation[i], c.translation[i], 1e-9);
    if (c.degrees > 0.0) {
      const Point axis = fit.Axis();
      const Point expected = Placement(c.axis, 1.0, {}).Axis();
      // Half a turn about an axis is half a turn about its opposite.
      const double sign = c.degrees == 180.0 && axis[1] < 0 ? -1.0 : 1.0;
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sign * axis[i], expected[i], 1e-9);
    }
    EXPECT_LT(LargestResidual(fit, kCentroids, Placed(known, kCentroids)),
              1e-9);
    const RigidPlacement back = fit.Inverse();
    for (const Point& p : kCentroids)
      EXPECT_LT(Distance(back.Apply(fit.Apply(p)), p), 1e-9);
  }
}

// Points moved a little each: the fit is the least-squares one, near the
// placement that moved them.
TEST(RigidPlacement, NoisyPointsGiveTheNearestPlacement) {
  const RigidPlacement known = Placement({1, 2, 3}, 37.0, {120, -45, 30});
  std::vector<Point> to = Placed(known, kCentroids);
  const Point noise[] = {{1e-3, 0, 0},
                         {0, -1e-3, 0},
                         {0, 0, 1e-3},
                         {-1e-3, 1e-3, 0},
                         {0, 0, -1e-3}};
  for (std::size_t i = 0; i < to.size(); ++i) {
    for (int k = 0; k < 3; ++k) to[i][k] += noise[i][k];
  }
  const RigidPlacement fit = RigidPlacement::Fit(kCentroids, to);
  EXPECT_NEAR(fit.AngleDegrees(), 37.0, 1e-3);
  EXPECT_LT(LargestResidual(fit, kCentroids, to), 3e-3);
}

// A mirror image is no rigid placement: the fit stays a rotation, so it
// cannot map the points onto their mirror image.
TEST(RigidPlacement, AMirrorImageIsNotFittedByAReflection) {
  std::vector<Point> mirrored = kCentroids;
  for (Point& p : mirrored) p[0] = -p[0];
  const RigidPlacement fit = RigidPlacement::Fit(kCentroids, mirrored);
  EXPECT_GT(LargestResidual(fit, kCentroids, mirrored), 1.0);
}

TEST(RigidPlacement, PointsThatLeaveARotationFreeAreMarked) {
  // None: the identity.
  const RigidPlacement none = RigidPlacement::Fit({}, {});
  EXPECT_FALSE(none.rotationDetermined);
  EXPECT_EQ(none.AngleDegrees(), 0.0);
  // One point: the translation between them, no rotation.
  const RigidPlacement one = RigidPlacement::Fit({{1, 2, 3}}, {{4, 0, 3}});
  EXPECT_FALSE(one.rotationDetermined);
  EXPECT_EQ(one.AngleDegrees(), 0.0);
  EXPECT_LT(Distance(one.translation, {3, -2, 0}), 1e-12);
  // Points on one line turned by 30 degrees about an axis square to it and
  // moved: the least rotation that maps them, 30 degrees, mapping them
  // exactly.
  const std::vector<Point> line = {{0, 0, 0}, {10, 0, 0}, {25, 0, 0}};
  const RigidPlacement known = Placement({0, 0, 1}, 30.0, {1, 2, 3});
  const RigidPlacement fit = RigidPlacement::Fit(line, Placed(known, line));
  EXPECT_FALSE(fit.rotationDetermined);
  EXPECT_NEAR(fit.AngleDegrees(), 30.0, 1e-9);
  EXPECT_LT(LargestResidual(fit, line, Placed(known, line)), 1e-9);
  // The line reversed: half a turn.
  const std::vector<Point> reversed = {{0, 0, 0}, {-10, 0, 0}, {-25, 0, 0}};
  const RigidPlacement turned = RigidPlacement::Fit(line, reversed);
  EXPECT_NEAR(turned.AngleDegrees(), 180.0, 1e-9);
  EXPECT_LT(LargestResidual(turned, line, reversed), 1e-9);
}

// --- The factor most solids agree on ---

std::vector<SolidScale> Sizes() {
  return {{1000, 600}, {250, 300}, {64, 96}, {3000, 1500}, {12.5, 40}};
}

std::vector<SolidScale> Scaled(std::vector<SolidScale> sizes, double k) {
  for (SolidScale& s : sizes) {
    s.volume *= k * k * k;
    s.area *= k * k;
  }
  return sizes;
}

struct ScaleCase {
  const char* what;
  std::vector<SolidScale> after;
  double agreed;
};

TEST(SolidScale, TheFactorMostSolidsAgreeOnIsFound) {
  std::vector<SolidScale> oneChanged = Scaled(Sizes(), 25.4);
  oneChanged[2].volume *= 1.02;
  std::vector<SolidScale> oneScaled = Sizes();
  oneScaled[0] = Scaled({oneScaled[0]}, 25.4)[0];
  std::vector<SolidScale> moreSolids = Scaled(Sizes(), 1000.0);
  moreSolids.push_back({1, 1});
  moreSolids.push_back({7, 9});
  std::vector<SolidScale> shuffled = Scaled(Sizes(), 304.8);
  std::swap(shuffled[0], shuffled[4]);
  const ScaleCase cases[] = {
      {"as they are", Sizes(), 1.0},
      {"every solid in inches", Scaled(Sizes(), 25.4), 25.4},
      {"in inches, one solid changed", oneChanged, 25.4},
      {"the other way round", Scaled(Sizes(), 1 / 25.4), 1 / 25.4},
      {"in metres, and two more solids", moreSolids, 1000.0},
      {"in feet, in another order", shuffled, 304.8},
      {"one solid of five scaled: no factor most agree on", oneScaled, 1.0},
      {"by no unit's factor", Scaled(Sizes(), 2.0), 1.0},
      {"nothing on one side", {}, 1.0},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(SolidScale::Agreed(Sizes(), c.after, 1e-4), c.agreed,
                1e-12 * c.agreed);
  }
}

TEST(SolidScale, BetweenGivesTheFactorOneSolidFits) {
  const SolidScale solid = {1000, 600};
  EXPECT_EQ(SolidScale::Between(solid, solid, 1e-4), 1.0);
  EXPECT_EQ(SolidScale::Between(solid, Scaled({solid}, 10.0)[0], 1e-4), 10.0);
  // The volume scaled by one factor and the area by none.
  EXPECT_FALSE(
      SolidScale::Between(solid, {solid.volume * 1000, solid.area}, 1e-4));
}

// --- The placement among the solids of a part, on plain measures ---

// A solid of volume and area with its centroid at a point.
struct Solid {
  double volume;
  double area;
  Point centroid;
};

// A part of those solids, each centroid placed by placement, the one
// numbered moved (if any) moved further by (5, 0, 0).
StepPart PartOf(const std::vector<Solid>& solids,
                const RigidPlacement& placement, int moved = -1) {
  StepPart part;
  part.diagonal = 200.0;
  MeasuredElement whole;
  whole.uid = "PART-1";
  whole.volume = whole.area = 0.0;
  whole.centroid = {0, 0, 0};
  part.elements.push_back(whole);
  for (std::size_t i = 0; i < solids.size(); ++i) {
    MeasuredElement solid;
    solid.uid = "SOLID-" + std::to_string(i + 1);
    solid.kind = ElemSolid;
    solid.volume = solids[i].volume;
    solid.area = solids[i].area;
    solid.centroid = placement.Apply(solids[i].centroid);
    if (static_cast<int>(i) == moved) solid.centroid[0] += 5.0;
    MeasuredElement& p = part.elements.front();
    p.volume += solid.volume;
    p.area += solid.area;
    for (int k = 0; k < 3; ++k)
      p.centroid[k] += solid.volume * solid.centroid[k];
    part.elements.push_back(solid);
  }
  for (double& c : part.elements.front().centroid)
    c /= part.elements.front().volume;
  return part;
}

const std::vector<Solid> kFive = {{1000, 600, {0, 0, 0}},
                                  {250, 300, {80, 5, 3}},
                                  {64, 96, {20, 60, -7}},
                                  {3000, 1500, {45, 30, 25}},
                                  {12.5, 40, {-12, 40, 9}}};

struct PlacedCase {
  const char* what;
  std::vector<Solid> solids;
  bool placed;  // by 37 degrees about (1, 2, 3), then (120, -45, 30)
  int moved;    // the solid moved besides, or -1
  int lacking;  // the solid that after lacks, or -1
  std::set<std::string> failing;
  bool placementRow;
};

TEST(SolidPlacement, AMovedSolidIsNoPlacementAndAPlacementNoMovedSolid) {
  const std::vector<Solid> bolts(3, Solid{500, 400, {0, 0, 0}});
  std::vector<Solid> spread = bolts;
  spread[1].centroid = {30, 0, 0};
  spread[2].centroid = {0, 40, 0};
  const PlacedCase cases[] = {
      {"placed otherwise", kFive, true, -1, -1, {"after placement"}, true},
      {"placed otherwise, one solid moved besides: the others give the "
       "placement",
       kFive,
       true,
       3,
       -1,
       {"after placement", "SOLID-4 centroid", "part centroid"},
       true},
      {"placed otherwise, one solid lacking: that one missing",
       kFive,
       true,
       -1,
       2,
       {"after placement", "SOLID-3 missing", "part solids", "part volume",
        "part area", "part centroid"},
       true},
      {"one solid moved: not a placement",
       kFive,
       false,
       3,
       -1,
       {"SOLID-4 centroid", "part centroid"},
       true},
      {"of two solids one moved: the identity holds as many as any placement",
       {kFive[0], kFive[3]},
       false,
       1,
       -1,
       {"SOLID-2 centroid", "part centroid"},
       true},
      // Moved by (5, 0, 0) from (-2.5, 10, 0), the second solid keeps its
      // distance to the first: a rotation fits both exactly, yet one solid
      // moved and the part was not placed otherwise.
      {"of two solids one moved, keeping its distance: no placement",
       {{1000, 600, {0, 0, 0}}, {3000, 1500, {-2.5, 10, 0}}},
       false,
       1,
       -1,
       {"SOLID-2 centroid", "part centroid"},
       true},
      {"three identical bolts: no placement to be had",
       spread,
       false,
       -1,
       -1,
       {},
       false},
  };

  const RigidPlacement placement = Placement({1, 2, 3}, 37.0, {120, -45, 30});
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Solid> after = c.solids;
    if (c.lacking >= 0) after.erase(after.begin() + c.lacking);
    const Validation v = CompareParts(
        PartOf(c.solids, RigidPlacement()),
        PartOf(after, c.placed ? placement : RigidPlacement(), c.moved),
        Policy());
    std::set<std::string> failing;
    bool placementRow = false;
    for (const ValidationRow& row : v.rows) {
      if (!row.Holds())
        failing.insert(row.element + " " + PropertyName(row.property));
      if (row.property != Property::Placement) continue;
      placementRow = true;
      EXPECT_NEAR(row.placement->placement.AngleDegrees(),
                  c.placed ? 37.0 : 0.0, 1e-9);
    }
    EXPECT_EQ(failing, c.failing);
    EXPECT_EQ(placementRow, c.placementRow);
    EXPECT_EQ(v.missing.size(), c.lacking >= 0 ? 1U : 0U);
    EXPECT_TRUE(v.extra.empty());
  }
}

// --- Two exports of one assembly, compared through the tool ---

struct ExportCase {
  const char* what;
  double scale;  // 1: in the unit it says
  bool placed;   // as OtherPlacement places it
  bool changed;  // the third solid grown by 1%
  int exitCode;
};

class TwoExports : public ::testing::TestWithParam<ExportCase> {};

// The rows of a compare's JSON that failed, as "element property".
std::set<std::string> Failing(const nlohmann::json& report) {
  std::set<std::string> failing;
  for (const nlohmann::json& row : report["rows"]) {
    if (!row["ok"].get<bool>())
      failing.insert(row["element"].get<std::string>() + " " +
                     row["property"].get<std::string>());
  }
  return failing;
}

const nlohmann::json* RowOf(const nlohmann::json& report, const char* property,
                            const std::string& element = "") {
  for (const nlohmann::json& row : report["rows"]) {
    if (row["property"] == property &&
        (element.empty() || row["element"] == element))
      return &row;
  }
  return nullptr;
}

TEST_P(TwoExports, OnlyTheScaleThePlacementAndTheChangedSolidFail) {
  const ExportCase& c = GetParam();
  const ScratchFolder scratch(ScratchFolder::ForThisTest("exports"));
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(0, 0, 0), c.scale);
  const gp_Trsf other = c.placed ? OtherPlacement(c.scale) : scale;
  ASSERT_TRUE(WriteAssembly("before.step", gp_Trsf(), false, false));
  ASSERT_TRUE(WriteAssembly("after.step", other, true, c.changed));
  std::string out;
  EXPECT_EQ(RunIdCard("compare before.step after.step --shape --json", out, "",
                      "report.json"),
            c.exitCode)
      << out;
  const nlohmann::json report =
      nlohmann::json::parse(ReadFileBytes("report.json"));
  EXPECT_TRUE(report["missing"].empty() && report["extra"].empty())
      << report["rows"].dump(1);
  // The scale, once, and only where there is one.
  if (c.scale != 1.0) {
    EXPECT_NEAR(report["scale"].get<double>(), c.scale, 1e-12 * c.scale);
  } else {
    EXPECT_TRUE(report["scale"].is_null());
  }
  // The placement: the one applied, in before's unit.
  const nlohmann::json* placement = RowOf(report, "placement");
  ASSERT_NE(placement, nullptr) << report["rows"].dump(1);
  EXPECT_EQ((*placement)["ok"].get<bool>(), !c.placed);
  // Fitted on every solid: the changed one grew about its centroid.
  EXPECT_EQ((*placement)["solids"].get<int>(),
            static_cast<int>(std::size(kBlocks)));
  const nlohmann::json& found = (*placement)["after"];
  EXPECT_NEAR(found["angle_degrees"].get<double>(),
              c.placed ? kOtherDegrees : 0.0, 1e-6);
  const Point unit = Placement(kOtherAxis, 1.0, {}).Axis();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(found["translation"][i].get<double>(),
                c.placed ? kOtherTranslation[i] : 0.0, 1e-6);
    if (c.placed) {
      EXPECT_NEAR(found["axis"][i].get<double>(), unit[i], 1e-6);
    }
  }
  EXPECT_EQ(report["placement"].is_null(), !c.placed);
  // Nothing else fails but the part, which holds the changed solid, and that
  // solid's volume, area and shape: its centroid stayed where it was.
  std::set<std::string> expected;
  if (c.scale != 1.0) expected.insert("after scale");
  if (c.placed) expected.insert("after placement");
  std::string changed;
  if (c.changed) {
    for (const nlohmann::json& row : report["rows"]) {
      if (row["property"] == "volume" && row["element"] != "part" &&
          std::fabs(row["before"].get<double>() - ChangedVolume()) < 1e-6)
        changed = row["element"].get<std::string>();
    }
    ASSERT_FALSE(changed.empty());
    for (const char* property : {"volume", "area", "shape"})
      expected.insert(changed + " " + property);
  }
  std::set<std::string> failing = Failing(report);
  for (const char* property : {"volume", "area", "centroid"}) {
    if (c.changed) failing.erase(std::string("part ") + property);
  }
  EXPECT_EQ(failing, expected) << report["rows"].dump(1);
  if (c.changed) {
    // The farthest points of the changed solid's faces in after are named
    // where after's file has them: taken back, they are on the grown bar.
    const gp_Trsf back = other.Inverted();
    const Block& bar = kBlocks[kChanged];
    const double sizes[3] = {bar.a, bar.b, bar.c};
    int afterFaces = 0;
    for (const nlohmann::json& face :
         (*RowOf(report, "shape", changed))["faces"]) {
      if (face["side"] != "after") continue;
      ++afterFaces;
      gp_Pnt at(face["at"][0].get<double>(), face["at"][1].get<double>(),
                face["at"][2].get<double>());
      at.Transform(back);
      const double coordinates[3] = {at.X(), at.Y(), at.Z()};
      for (int i = 0; i < 3; ++i) {
        EXPECT_GE(coordinates[i], bar.at[i] - 0.005 * sizes[i] - 1e-6);
        EXPECT_LE(coordinates[i], bar.at[i] + 1.005 * sizes[i] + 1e-6);
      }
    }
    EXPECT_GT(afterFaces, 0);
    const nlohmann::json* volume = RowOf(report, "volume", changed);
    EXPECT_NEAR((*volume)["deviation"].get<double>(), 1.01 * 1.01 * 1.01 - 1,
                1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Compare, TwoExports,
    ::testing::Values(ExportCase{"the same", 1.0, false, false, 0},
                      ExportCase{"placed otherwise", 1.0, true, false, 1},
                      ExportCase{
                          "in inches labelled mm, placed otherwise, one solid "
                          "changed",
                          25.4, true, true, 1},
                      ExportCase{"in metres labelled mm, one solid changed",
                                 1000.0, false, true, 1}),
    [](const ::testing::TestParamInfo<ExportCase>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

}  // namespace

}  // namespace idcard
