// idcard compare --shape: the sampling of faces, the exact distance to a
// boundary, and the shape rows on parts whose measures agree while their
// shapes do not.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HolePlate.h"
#include "JsonSyntax.h"
#include "ToolRun.h"
#include "judge/compare/CompareParts.h"
#include "measure/distance/FaceSampling.h"
#include "measure/distance/SolidBoundary.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

std::vector<TopoDS_Face> FacesOf(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    faces.push_back(TopoDS::Face(it.Current()));
  return faces;
}

TopoDS_Shape ReadShape(const std::string& path) {
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(path.c_str()), IFSelect_RetDone) << path;
  reader.TransferRoots();
  return reader.OneShape();
}

double ExactDistance(const TopoDS_Shape& shape, const gp_Pnt& point) {
  BRepExtrema_DistShapeShape extrema(BRepBuilderAPI_MakeVertex(point).Vertex(),
                                     shape);
  EXPECT_TRUE(extrema.IsDone());
  return extrema.Value();
}

// --- Sampling and distance, on the bracket's faces ---

TEST(ShapeSampling, PointsLieOnTheirFaceInsideItsTrimmingAndSmallFacesGetSome) {
  const TopoDS_Shape bracket = ReadShape(PYX_SAMPLE_PART);
  for (const TopoDS_Face& face : FacesOf(bracket)) {
    const std::vector<gp_Pnt> points = SampleFace(face, 2.0);
    // A few inside the trimming, however small the face, and the edges.
    EXPECT_GE(points.size(), 9U + 5U);
    for (const gp_Pnt& point : points)
      ASSERT_LT(ExactDistance(face, point), 1e-9);
  }
  // A face of 1 x 0.01 mm, far below the spacing, still gets points.
  const TopoDS_Shape sliver = BRepPrimAPI_MakeBox(1.0, 0.01, 1.0).Shape();
  for (const TopoDS_Face& face : FacesOf(sliver))
    EXPECT_GE(SampleFace(face, 5.0).size(), 9U);
  // The same face and spacing give the same points.
  const TopoDS_Face first = FacesOf(bracket).front();
  const std::vector<gp_Pnt> a = SampleFace(first, 1.0),
                            b = SampleFace(first, 1.0);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].X(), b[i].X());
}

TEST(ShapeSampling, TheDistanceToABoundaryIsTheExactOne) {
  // Points in and around the bracket, on a lattice that no face holds:
  // the tree of boxes must not skip the nearest face.
  const TopoDS_Shape bracket = ReadShape(PYX_SAMPLE_PART);
  const SolidBoundary boundary(FacesOf(bracket));
  // Its faces alone: to a solid, a point inside is at no distance.
  TopoDS_Compound faces;
  BRep_Builder builder;
  builder.MakeCompound(faces);
  for (const TopoDS_Face& face : FacesOf(bracket)) builder.Add(faces, face);
  for (double x = -7.3; x < 110.0; x += 13.1) {
    for (double y = -5.7; y < 70.0; y += 9.7) {
      for (double z = -3.1; z < 40.0; z += 6.3) {
        const gp_Pnt point(x, y, z);
        EXPECT_NEAR(boundary.Distance(point), ExactDistance(faces, point), 1e-7)
            << x << " " << y << " " << z;
      }
    }
  }
  EXPECT_TRUE(std::isinf(SolidBoundary({}).Distance(gp_Pnt(0, 0, 0))));
}

// --- Shape rows ---

struct ShapedRead {
  StepPart part;
  std::vector<TopoDS_Shape> shapes;
};

ShapedRead ReadShaped(const fs::path& path) {
  ShapedRead read;
  std::string error;
  EXPECT_TRUE(
      ReadStepPart(path.string(), read.part, error, nullptr, &read.shapes))
      << error;
  return read;
}

Validation CompareShapes(const fs::path& before, const fs::path& after) {
  ShapedRead b = ReadShaped(before), a = ReadShaped(after);
  ComparedShapes shapes{b.shapes, a.shapes};
  return CompareParts(b.part, a.part, Policy(), &shapes);
}

const ValidationRow& ShapeRow(const Validation& v) {
  for (const ValidationRow& row : v.rows) {
    if (row.property == Property::Shape) return row;
  }
  ADD_FAILURE() << "no shape row";
  return v.rows.front();
}

class ShapeCompare : public ::testing::Test {
 protected:
  ShapeCompare()
      : scratch(ScratchFolder::ForThisTest("shape")), folder(scratch.Path()) {}
  ScratchFolder scratch;
  const fs::path folder;
};

TEST_F(ShapeCompare, APartAgainstItselfIsAtNoDistance) {
  const Validation v = CompareShapes(PYX_SAMPLE_PART, PYX_SAMPLE_PART);
  const ValidationRow& row = ShapeRow(v);
  EXPECT_TRUE(row.Holds());
  ASSERT_TRUE(row.shape);
  EXPECT_LT(row.shape->deviation, 1e-9);
  EXPECT_GT(row.shape->beforePoints, 1000);
  EXPECT_EQ(row.shape->beforePoints, row.shape->afterPoints);
  EXPECT_EQ(row.shape->faces.size(), 24U) << "the 12 faces of each side";
}

// The bracket moved by trsf, written as STEP into the scratch folder.
fs::path WriteCopy(const fs::path& folder, const gp_Trsf& trsf) {
  STEPControl_Writer writer;
  writer.Transfer(
      BRepBuilderAPI_Transform(ReadShape(PYX_SAMPLE_PART), trsf, true).Shape(),
      STEPControl_AsIs);
  const fs::path path = folder / "copy.step";
  EXPECT_EQ(writer.Write(path.string().c_str()), IFSelect_RetDone);
  return path;
}

TEST_F(ShapeCompare, ACopyMovedHalfAMillimetreHasEveryFaceAtHalfAMillimetre) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(0.5, 0.0, 0.0));
  const Validation v = CompareShapes(PYX_SAMPLE_PART, WriteCopy(folder, move));
  const ValidationRow& row = ShapeRow(v);
  ASSERT_TRUE(row.shape);
  EXPECT_FALSE(row.Holds());
  EXPECT_NEAR(row.deviation.value_or(0.0), 0.5, 1e-7);
  ASSERT_EQ(row.shape->faces.size(), 24U);
  // Each face's points farthest out are on its edges, where the move shows
  // whole, whichever way the face lies.
  for (const FaceDistance& face : row.shape->faces) {
    EXPECT_GT(face.deviation, 0.49) << face.uid;
    EXPECT_LT(face.deviation, 0.5 + 1e-7) << face.uid;
  }
  EXPECT_GT(row.shape->rms, 0.0);
  EXPECT_LT(row.shape->rms, 0.5);
}

// Numbers 25.4 times too large under the label mm: the scale row fails,
// and the shape is compared scaled back, as the other rows are.
TEST_F(ShapeCompare, ACopyInTheWrongUnitIsComparedInShapeScaledBack) {
  gp_Trsf scale;
  scale.SetScale(gp_Pnt(0, 0, 0), 25.4);
  const Validation v = CompareShapes(PYX_SAMPLE_PART, WriteCopy(folder, scale));
  ASSERT_TRUE(v.scale);
  const ValidationRow& row = ShapeRow(v);
  EXPECT_TRUE(row.Holds());
  EXPECT_LT(row.deviation.value_or(1.0), 1e-9);
  ASSERT_TRUE(row.shape);
  EXPECT_EQ(row.shape->beforePoints, row.shape->afterPoints)
      << "the same spacing on the part, in either unit";
}

// The holes move 2 mm apart: volume, area and centroid stay; the hole walls
// are 2 mm from where they were, and so are the plate's top and bottom
// faces, along the holes' rims. The side faces have not moved.
TEST_F(ShapeCompare, HolesMovedSymmetricallyFailOnTheShapeAloneAndAreNamed) {
  const fs::path before = folder / "holes-before.step";
  const fs::path after = folder / "holes-after.step";
  ASSERT_TRUE(WriteHolePlate(before.string(), 20.0));
  ASSERT_TRUE(WriteHolePlate(after.string(), 22.0));
  std::string out;
  ASSERT_EQ(RunIdCard("compare " + Quoted(before) + " " + Quoted(after) +
                          " --shape --json",
                      out),
            1)
      << out;
  ASSERT_TRUE(IsJson(out)) << out;
  const nlohmann::json json = ParsedJson(out);
  std::set<std::string> failing;
  double shape = -1.0;
  nlohmann::json faces = nlohmann::json::array();
  for (const nlohmann::json& row : json["rows"]) {
    if (row["ok"] == false) failing.insert(row["property"].get<std::string>());
    if (row["property"] == "shape") {
      shape = row["deviation"].get<double>();
      ASSERT_TRUE(row.contains("rms")) << out;
      faces = row["faces"];
    }
  }
  EXPECT_EQ(failing, std::set<std::string>{"shape"}) << out;
  EXPECT_NEAR(shape, 2.0, 0.04) << out;
  std::multiset<std::string> holes;
  int rims = 0;
  for (const nlohmann::json& face : faces) {
    const std::string name = face["name"];
    const double z = face["at"][2].get<double>();
    EXPECT_NEAR(face["deviation"].get<double>(), 2.0, 0.04) << face;
    if (!name.empty()) {
      holes.insert(face["side"].get<std::string>() + " " + name);
    } else {
      EXPECT_TRUE(std::fabs(z) < 1e-9 || std::fabs(z - 8.0) < 1e-9)
          << "only the top and bottom run round the holes: " << face;
      ++rims;
    }
  }
  EXPECT_EQ(holes, (std::multiset<std::string>{"before Hole 1", "before Hole 2",
                                               "after Hole 1", "after Hole 2"}))
      << faces;
  EXPECT_EQ(rims, 4) << faces;
}

TEST_F(ShapeCompare, TheFiguresAreTheSameAtAnyNumberOfThreads) {
  const fs::path before = folder / "a.step", after = folder / "b.step";
  ASSERT_TRUE(WriteHolePlate(before.string(), 20.0));
  ASSERT_TRUE(WriteHolePlate(after.string(), 20.5));
  const std::string arguments =
      "compare " + Quoted(before) + " " + Quoted(after) + " --shape --json";
  std::string one, four, all;
  EXPECT_EQ(RunIdCard(arguments + " --threads 1", one), 1);
  EXPECT_EQ(RunIdCard(arguments + " --threads 4", four), 1);
  EXPECT_EQ(RunIdCard(arguments, all), 1);
  EXPECT_EQ(WithoutAudit(one), WithoutAudit(four));
  EXPECT_EQ(WithoutAudit(one), WithoutAudit(all));
}

TEST_F(ShapeCompare, AnIdCardHasNoShapeToMeasureAndFails) {
  std::string out;
  ASSERT_EQ(RunIdCard(std::string("'") + PYX_SAMPLE_PART + "' --out " +
                          Quoted(folder),
                      out),
            0)
      << out;
  const std::string card = Quoted(folder / "IdCard_Bracket.txt");
  const std::string step = std::string("'") + PYX_SAMPLE_PART + "'";
  EXPECT_EQ(RunIdCard("compare " + card + " " + step, out), 0) << out;
  EXPECT_EQ(RunIdCard("compare " + card + " " + step + " --shape", out), 1)
      << out;
  EXPECT_NE(out.find("no shape: an ID card"), std::string::npos) << out;
  EXPECT_NE(out.find("an ID card holds no shape"), std::string::npos) << out;
}

TEST(ShapeSharedParts, TheTwoExportsOfOneAssemblyAgreeInShape) {
  const fs::path step(PYX_SHARED_STEP_DIR);
  if (!fs::is_directory(step)) GTEST_SKIP() << "no shared STEP parts";
  std::string out;
  EXPECT_EQ(RunIdCard("compare " + Quoted(step / "as1-tu-203.stp") + " " +
                          Quoted(step / "as1-oc-214.stp") + " --shape",
                      out),
            0)
      << out;
  const std::regex row(
      R"(\sshape\s+(\d+) points\s+(\d+) points\s+(\S+) mm\s+ok$)");
  int rows = 0;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (!std::regex_search(line, match, row)) continue;
    ++rows;
    EXPECT_GT(std::stol(match[1]), 100) << line;
    EXPECT_LT(std::stod(match[3]), 1e-4) << line;
  }
  EXPECT_EQ(rows, 18) << out;
}

}  // namespace

}  // namespace idcard
