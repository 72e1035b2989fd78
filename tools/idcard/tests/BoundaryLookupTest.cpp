// The short ways compare --shape finds a point's distance to a boundary
// by, against the long ways: the trimming grid against the face's own
// classifier, and the nearest face of the last point tried first against a
// search from nothing.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "measure/distance/FaceSampling.h"
#include "measure/distance/SolidBoundary.h"
#include "measure/distance/TrimmingGrid.h"

namespace idcard {

namespace {

std::vector<TopoDS_Face> FacesOf(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    faces.push_back(TopoDS::Face(it.Current()));
  return faces;
}

TopoDS_Shape Bracket() {
  STEPControl_Reader reader;
  EXPECT_EQ(reader.ReadFile(PYX_SAMPLE_PART), IFSelect_RetDone);
  reader.TransferRoots();
  return reader.OneShape();
}

// A 100 x 80 x 10 plate pierced by a grid of 7 x 5 holes, the top face
// trimmed by 36 wires.
TopoDS_Shape PiercedPlate() {
  TopoDS_Compound holes;
  BRep_Builder builder;
  builder.MakeCompound(holes);
  for (int i = 0; i < 7; ++i) {
    for (int j = 0; j < 5; ++j) {
      const gp_Ax2 axis(gp_Pnt(10.0 + 13.0 * i, 10.0 + 15.0 * j, -1.0),
                        gp_Dir(0, 0, 1));
      builder.Add(holes,
                  BRepPrimAPI_MakeCylinder(axis, 3.0 + 0.2 * j, 12.0).Shape());
    }
  }
  return BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(100.0, 80.0, 10.0).Shape(), holes)
      .Shape();
}

// The points of face's parameter space a classifier is asked about: a
// lattice over its box and a margin beyond it, and points on each edge's
// curve and just either side of it.
std::vector<gp_Pnt2d> ProbePoints(const TopoDS_Face& face) {
  double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
  BRepTools::UVBounds(face, u1, u2, v1, v2);
  std::vector<gp_Pnt2d> points;
  const double du = u2 - u1, dv = v2 - v1;
  constexpr int kLattice = 61;
  for (int i = 0; i <= kLattice; ++i) {
    for (int j = 0; j <= kLattice; ++j)
      points.emplace_back(u1 - 0.05 * du + 1.1 * du * i / kLattice,
                          v1 - 0.05 * dv + 1.1 * dv * j / kLattice);
  }
  for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) curve = BRep_Tool::CurveOnSurface(
        TopoDS::Edge(it.Current()), face, first, last);
    if (curve.IsNull()) continue;
    for (int k = 0; k <= 20; ++k) {
      const gp_Pnt2d on = curve->Value(first + k * (last - first) / 20);
      points.push_back(on);
      for (double off : {-1e-3, 1e-3, -1e-9, 1e-9}) {
        points.emplace_back(on.X() + off * du, on.Y());
        points.emplace_back(on.X(), on.Y() + off * dv);
      }
    }
  }
  return points;
}

struct GridCase {
  const char* name;
  TopoDS_Shape (*shape)();
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class TrimmingGridAgrees : public ::testing::TestWithParam<GridCase> {};

// Every point, in a cell of its own or near an edge, inside the box or out
// of it, gets the classifier's own answer.
TEST_P(TrimmingGridAgrees, WithTheFacesClassifierEverywhere) {
  const std::vector<TopoDS_Face> faces = FacesOf(GetParam().shape());
  ASSERT_FALSE(faces.empty());
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const TopoDS_Face& face = faces[f];
    double u1 = 0, u2 = 0, v1 = 0, v2 = 0;
    BRepTools::UVBounds(face, u1, u2, v1, v2);
    const TrimmingGrid grid(face, u1, u2, v1, v2);
    const BRepTopAdaptor_FClass2d classifier(face, BRep_Tool::Tolerance(face));
    int inside = 0, outside = 0;
    for (const gp_Pnt2d& uv : ProbePoints(face)) {
      const TopAbs_State state = classifier.Perform(uv);
      ASSERT_EQ(grid.Perform(uv), state) << GetParam().name << " face " << f
                                         << " at " << uv.X() << " " << uv.Y();
      inside += state == TopAbs_IN;
      outside += state == TopAbs_OUT;
    }
    EXPECT_GT(inside, 0) << GetParam().name << " face " << f;
    // The plates' top and bottom faces have holes, the bracket's faces
    // notches: points of their boxes lie outside.
    if (faces.size() > 6 && f == 0) {
      EXPECT_GT(outside, 0) << GetParam().name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, TrimmingGridAgrees,
    ::testing::Values(
        GridCase{"pierced plate", PiercedPlate},
        // The same trimming on B-spline surfaces.
        GridCase{
            "pierced plate as B-splines",
            [] { return BRepBuilderAPI_NurbsConvert(PiercedPlate()).Shape(); }},
        // A periodic wall, its seam on both sides of the box.
        GridCase{"cylinder",
                 [] { return BRepPrimAPI_MakeCylinder(4.0, 9.0).Shape(); }},
        GridCase{"bracket", Bracket}),
    [](const ::testing::TestParamInfo<GridCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ' || c == '-') c = '_';
      return name;
    });

// The bracket's points moved 0.3 mm, measured against the bracket face
// after face as compare --shape does (the nearest face of one point tried
// first for the next), against a search from nothing for each point.
TEST(NearestFaceFirst, GivesTheDistanceOfASearchFromNothing) {
  const TopoDS_Shape bracket = Bracket();
  const std::vector<TopoDS_Face> faces = FacesOf(bracket);
  const SolidBoundary boundary(faces);
  gp_Trsf move;
  move.SetTranslation(gp_Vec(0.3, -0.2, 0.1));
  const TopoDS_Shape moved =
      BRepBuilderAPI_Transform(bracket, move, true).Shape();
  long points = 0;
  for (const TopoDS_Face& face : FacesOf(moved)) {
    std::size_t nearest = faces.size();  // none yet
    for (const gp_Pnt& point : SampleFace(face, 2.0)) {
      const double hinted = boundary.Distance(point, &nearest);
      ASSERT_LT(nearest, faces.size());
      // Within the modelling precision the face found first may differ.
      ASSERT_NEAR(hinted, boundary.Distance(point), 1e-7);
      // The face named is the one at that distance.
      ASSERT_NEAR(SolidBoundary({faces[nearest]}).Distance(point), hinted,
                  1e-7);
      // Each point lies where a point of the bracket was moved to.
      ASSERT_LE(hinted, move.TranslationPart().Modulus() + 1e-9);
      ++points;
    }
  }
  EXPECT_GT(points, 1000);
}

// A point on the boundary, or within the modelling precision of it, is at
// no more than that distance, whether found first or not.
TEST(NearestFaceFirst, APointOnAnEdgeIsOnTheBoundary) {
  const std::vector<TopoDS_Face> faces = FacesOf(PiercedPlate());
  const SolidBoundary boundary(faces);
  for (const TopoDS_Face& face : faces) {
    std::size_t nearest = faces.size();
    for (const gp_Pnt& point : SampleFace(face, 1.5)) {
      ASSERT_LE(boundary.Distance(point, &nearest), 1e-7);
      ASSERT_LE(boundary.Distance(point), 1e-7);
    }
  }
}

}  // namespace

}  // namespace idcard
