// The measure stage on shapes made in memory: each face and solid
// integrated once, areas composed from faces and volumes from solids, the
// never-set values where a measure does not apply; and the faces' meshes.

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gp_Pln.hxx>
#include <stdexcept>
#include <string>
#include <vector>

#include "GeneratedParts.h"
#include "measure/PartMeasure.h"
#include "measure/Tessellation.h"
#include "part/StepPart.h"
#include "read/step/StepReader.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace {

struct Measured {
  StepPart part;
  PartShapes shapes;

  const MeasuredElement& Element(TypeOfElement kind, int nth = 0) const {
    for (const MeasuredElement& e : part.elements) {
      if (e.kind == kind && nth-- == 0) return e;
    }
    throw std::out_of_range("no such element");
  }
  const TopoDS_Shape& ShapeOf(const MeasuredElement& e) const {
    return shapes.elements[static_cast<std::size_t>(&e - part.elements.data())];
  }
};

// The elements of root as the reader makes them: the part, its top-level
// shapes as bodies, then its solids, shells, faces and edges, each once;
// measured to the relative precision.
Measured Measure(const TopoDS_Shape& root, double precision = 1e-7,
                 const ProgressReport& progress = nullptr) {
  Measured m;
  auto add = [&m](TypeOfElement kind, const TopoDS_Shape& shape) {
    m.part.elements.emplace_back();
    m.part.elements.back().kind = kind;
    m.shapes.elements.push_back(shape);
  };
  add(ElemPart, root);
  for (TopoDS_Iterator it(root); it.More(); it.Next())
    add(ElemBody, it.Value());
  const std::pair<TopAbs_ShapeEnum, TypeOfElement> kinds[] = {
      {TopAbs_SOLID, ElemSolid},
      {TopAbs_SHELL, ElemShell},
      {TopAbs_FACE, ElemFace},
      {TopAbs_EDGE, ElemEdge}};
  for (const auto& [type, kind] : kinds) {
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(root, type, map);
    for (int i = 1; i <= map.Extent(); ++i) add(kind, map(i));
  }
  std::string fault;
  EXPECT_TRUE(MeasurePart(m.shapes, m.part, fault, progress, precision))
      << fault;
  return m;
}

TopoDS_Shape Box(double x, double dx, double dy, double dz) {
  return BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), dx, dy, dz).Shape();
}

// A 2 x 2 square in the plane z = 100, bounding nothing.
TopoDS_Shape LooseFace() {
  return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 100), gp::DZ()), -1, 1, -1,
                                 1)
      .Shape();
}

TopoDS_Shape CompoundOf(std::initializer_list<TopoDS_Shape> shapes) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const TopoDS_Shape& shape : shapes) builder.Add(compound, shape);
  return compound;
}

void ExpectNear3(const std::array<double, 3>& actual, double x, double y,
                 double z) {
  EXPECT_NEAR(actual[0], x, 1e-9);
  EXPECT_NEAR(actual[1], y, 1e-9);
  EXPECT_NEAR(actual[2], z, 1e-9);
}

TEST(Measure, PartOfTwoBoxesAndALooseFace) {
  const Measured m =
      Measure(CompoundOf({Box(0, 2, 3, 4), Box(10, 1, 1, 1), LooseFace()}));
  const MeasuredElement& part = m.Element(ElemPart);
  EXPECT_NEAR(part.volume, 24 + 1, 1e-9);
  EXPECT_NEAR(part.area, 52 + 6 + 4, 1e-9);
  // The volume's centroid: the loose face adds area, not volume.
  ExpectNear3(part.centroid, (24 * 1 + 1 * 10.5) / 25, (24 * 1.5 + 0.5) / 25,
              (24 * 2 + 0.5) / 25);
  const MeasuredElement& solid = m.Element(ElemSolid);
  EXPECT_NEAR(solid.volume, 24, 1e-9);
  EXPECT_NEAR(solid.area, 52, 1e-9);
  ExpectNear3(solid.centroid, 1, 1.5, 2);
  const MeasuredElement& shell = m.Element(ElemShell);
  EXPECT_EQ(shell.volume, -9999.0);
  EXPECT_NEAR(shell.area, 52, 1e-9);
}

// Each face's surface, each solid's volume and each edge's length as
// BRepGProp gives them, to within rounding: a
// plane is measured by formula, a shape placed again (an instance of one
// already measured) has its first placement's figures moved.
void ExpectOpenCascadesOwnFigures(const Measured& m, double size) {
  for (const MeasuredElement& e : m.part.elements) {
    GProp_GProps props;
    double figure = 0.0;
    if (e.kind == ElemFace) {
      BRepGProp::SurfaceProperties(m.ShapeOf(e), props, 1e-7);
      figure = e.area;
    } else if (e.kind == ElemSolid) {
      BRepGProp::VolumeProperties(m.ShapeOf(e), props, 1e-7);
      figure = e.volume;
    } else if (e.kind == ElemEdge) {
      BRepGProp::LinearProperties(m.ShapeOf(e), props);
      figure = e.length;
    } else {
      continue;
    }
    EXPECT_NEAR(figure, props.Mass(), 1e-12 * std::abs(props.Mass())) << e.uid;
    EXPECT_LT(props.CentreOfMass().Distance(
                  gp_Pnt(e.centroid[0], e.centroid[1], e.centroid[2])),
              1e-12 * size)
        << e.uid;
  }
}

// Each validation target's figures, composed from the part's faces and
// solids placed as the target stands, are those of BRepGProp on the
// target's shape whole, up to the integration's relative precision (the
// whole shape's faces are integrated about one point, the solids' each
// about its own). Gives how many
// targets were measured.
int ExpectTargetsMeasuredWhole(const Measured& m) {
  EXPECT_EQ(m.shapes.targets.size(), m.part.targets.size());
  int measured = 0;
  for (std::size_t i = 0; i < m.part.targets.size(); ++i) {
    const ValidationTarget& t = m.part.targets[i];
    const TopoDS_Shape& shape = m.shapes.targets[i];
    if (shape.IsNull()) continue;
    ++measured;
    GProp_GProps volume, surface;
    BRepGProp::VolumeProperties(shape, volume, 1e-7);
    BRepGProp::SurfaceProperties(shape, surface, 1e-7);
    EXPECT_NEAR(t.volume, volume.Mass(), 1e-7 * volume.Mass()) << t.name;
    EXPECT_NEAR(t.area, surface.Mass(), 1e-7 * surface.Mass()) << t.name;
    const gp_Pnt c = volume.CentreOfMass();
    EXPECT_LT(c.Distance(gp_Pnt(t.centroid[0], t.centroid[1], t.centroid[2])),
              1e-7 * m.part.diagonal)
        << t.name;
  }
  return measured;
}

TEST(Measure, FacesAndSolidsAreOpenCascadesOwnFigures) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(5, 6, 7));
  ExpectOpenCascadesOwnFigures(
      Measure(CompoundOf(
          {Box(0, 2, 3, 4), BRepPrimAPI_MakeCylinder(1.5, 5).Shape().Moved(
                                TopLoc_Location(move))})),
      10.0);
}

TEST(Measure, RealSolidsAreOpenCascadesOwnFigures) {
  std::vector<std::filesystem::path> files = {PYX_SAMPLE_PART};
  const std::filesystem::path shared = PYX_SHARED_STEP_DIR;
  for (const char* file : {"io1-tu-203.stp", "as1-tu-203.stp", "as1-oc-214.stp",
                           "nist_ctc_01_asme1_ap203.stp"}) {
    if (std::filesystem::exists(shared / file)) files.push_back(shared / file);
  }
  int targets = 0;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    Measured m;
    std::string error, fault;
    ASSERT_TRUE(ReadStepFile(file.string(), m.part, m.shapes, error, nullptr))
        << error;
    ASSERT_TRUE(MeasurePart(m.shapes, m.part, fault, nullptr)) << fault;
    ExpectOpenCascadesOwnFigures(m, m.part.diagonal);
    targets += ExpectTargetsMeasuredWhole(m);
  }
  if (files.size() > 1) {
    EXPECT_GT(targets, 0) << "the assemblies have them";
  }
}

TEST(Measure, ABodyThatIsOneSolidHasTheSolidsFigures) {
  const Measured m = Measure(CompoundOf({Box(0, 2, 3, 4), Box(10, 1, 1, 1)}));
  for (int i = 0; i < 2; ++i) {
    const MeasuredElement& body = m.Element(ElemBody, i);
    const MeasuredElement& solid = m.Element(ElemSolid, i);
    EXPECT_EQ(body.volume, solid.volume);
    EXPECT_EQ(body.area, solid.area);
    EXPECT_EQ(body.centroid, solid.centroid);
  }
}

TEST(Measure, ABodyOfFacesAloneHasNoVolumeAndItsSurfacesCentroid) {
  const Measured m = Measure(CompoundOf({Box(0, 2, 3, 4), LooseFace()}));
  const MeasuredElement& faces = m.Element(ElemBody, 1);
  EXPECT_EQ(faces.volume, 0.0);
  EXPECT_NEAR(faces.area, 4, 1e-9);
  ExpectNear3(faces.centroid, 0, 0, 100);
}

TEST(Measure, ABodyWithoutFacesKeepsTheNeverSetValues) {
  const TopoDS_Shape wire =
      CompoundOf({BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(3, 4, 0))});
  const Measured m = Measure(CompoundOf({Box(0, 2, 3, 4), wire}));
  const MeasuredElement& curves = m.Element(ElemBody, 1);
  EXPECT_EQ(curves.volume, -9999.0);
  EXPECT_EQ(curves.area, -9999.0);
  EXPECT_EQ(curves.centroid, (std::array<double, 3>{-9999, -9999, -9999}));
  EXPECT_NEAR(m.Element(ElemEdge, 12).length, 5, 1e-12);
}

// Figures bit for bit alike, whatever the number of threads: each shape is
// integrated alone and every sum is taken in one order.
TEST(Measure, TheFiguresDoNotDependOnTheNumberOfThreads) {
  TopoDS_Compound many;
  BRep_Builder builder;
  builder.MakeCompound(many);
  for (int i = 0; i < 60; ++i) {
    gp_Trsf move;
    move.SetTranslation(gp_Vec(7.0 * i, 0.3 * i, 0));
    const TopoDS_Shape solid =
        i % 2 == 0 ? Box(0, 2 + 0.01 * i, 3, 4)
                   : BRepPrimAPI_MakeCylinder(1 + 0.01 * i, 5).Shape();
    builder.Add(many, solid.Moved(TopLoc_Location(move)));
  }
  auto measureOn = [&many](std::size_t threads) {
    const tbb::global_control only(tbb::global_control::max_allowed_parallelism,
                                   threads);
    return Measure(many);
  };
  const Measured once = measureOn(1);
  const Measured many4 = measureOn(4);
  ASSERT_EQ(once.part.elements.size(), many4.part.elements.size());
  for (std::size_t i = 0; i < once.part.elements.size(); ++i) {
    const MeasuredElement& a = once.part.elements[i];
    const MeasuredElement& b = many4.part.elements[i];
    const double figuresA[] = {a.volume,      a.area,        a.length,
                               a.centroid[0], a.centroid[1], a.centroid[2]};
    const double figuresB[] = {b.volume,      b.area,        b.length,
                               b.centroid[0], b.centroid[1], b.centroid[2]};
    EXPECT_EQ(std::memcmp(figuresA, figuresB, sizeof figuresA), 0)
        << "element " << i;
  }
}

// --- The faces' meshes for the HTML report ---

std::vector<FaceMesh> Meshes(Measured& m) {
  Bnd_Box box;
  BRepBndLib::Add(m.shapes.elements.front(), box);
  m.part.diagonal = std::sqrt(box.SquareExtent());
  std::vector<FaceMesh> meshes;
  std::string fault;
  EXPECT_TRUE(TessellateFaces(m.shapes.elements, m.part, meshes, fault))
      << fault;
  return meshes;
}

gp_Vec Corner(const FaceMesh& mesh, std::uint32_t index) {
  const float* p = &mesh.positions[3 * index];
  return gp_Vec(p[0], p[1], p[2]);
}

// The triangles of every face together bound the solid, each facing out:
// their area is the solid's, and the volume they enclose, signed by their
// turn, the solid's too (a face turned inward would take its share off).
// A solid of planes, a cylinder and arcs that no rotation or mirror maps
// onto itself: a box with a hole off its centre and a corner cut off.
TopoDS_Shape LopsidedSolid() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 12, 8, 5);
  const TopoDS_Shape hole =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(4, 5, 0), gp::DZ()), 1.5, 10);
  const TopoDS_Shape corner = BRepPrimAPI_MakeBox(gp_Pnt(10, 7, 0), 5, 5, 10);
  return BRepAlgoAPI_Cut(BRepAlgoAPI_Cut(box, hole).Shape(), corner).Shape();
}

// How many integrals the measure took, from its progress.
long IntegralsTaken(const TopoDS_Shape& root) {
  long taken = -1;
  const ProgressReport progress = [&taken](const char* phase, long done,
                                           long total) {
    if (std::strcmp(phase, "measuring") == 0 && done == 0) taken = total;
  };
  Measure(root, 1e-7, progress);
  return taken;
}

gp_Trsf Turned() {
  gp_Trsf turn, move;
  turn.SetRotation(gp_Ax1(gp_Pnt(3, 1, 2), gp_Dir(1, 1, 0)), 0.7);
  move.SetTranslation(gp_Vec(40, -15, 8));
  return move * turn;
}

gp_Trsf Mirrored() {
  gp_Trsf mirror;
  mirror.SetMirror(gp_Ax2(gp_Pnt(25, 0, 0), gp_Dir(1, 0.2, 0)));
  return Turned() * mirror;
}

// A second placement of one solid: its figures are those of integrating it
// there, the volume's sign turned by a mirror or a reversal as Open
// CASCADE's own, its faces and edges likewise; and it costs no integral.
TEST(Measure, AShapePlacedAgainIsIntegratedOnceAndItsFiguresMoved) {
  struct Case {
    const char* name;
    gp_Trsf placement;
    bool reversed;
    double volumeSign;
  };
  const Case cases[] = {{"turned and moved", Turned(), false, 1.0},
                        {"mirrored", Mirrored(), false, -1.0},
                        {"reversed", Turned(), true, -1.0},
                        {"mirrored and reversed", Mirrored(), true, 1.0}};
  const TopoDS_Shape solid = LopsidedSolid();
  GProp_GProps own;
  BRepGProp::VolumeProperties(solid, own, 1e-7);
  const long once = IntegralsTaken(CompoundOf({solid}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TopoDS_Shape placed = solid.Moved(TopLoc_Location(c.placement), false);
    if (c.reversed) placed.Reverse();
    const TopoDS_Shape both = CompoundOf({solid, placed});
    const Measured m = Measure(both);
    ExpectOpenCascadesOwnFigures(m, 20.0);
    EXPECT_NEAR(m.Element(ElemSolid, 1).volume, c.volumeSign * own.Mass(),
                1e-9 * own.Mass());
    EXPECT_EQ(IntegralsTaken(both), once);
  }
}

// How many integrals measuring the STEP file took, with the part read.
long IntegralsTakenOn(const std::string& file, Measured& m) {
  std::string error, fault;
  long taken = -1;
  const ProgressReport progress = [&taken](const char* phase, long done,
                                           long total) {
    if (std::strcmp(phase, "measuring") == 0 && done == 0) taken = total;
  };
  EXPECT_TRUE(ReadStepFile(file, m.part, m.shapes, error, nullptr)) << error;
  EXPECT_TRUE(MeasurePart(m.shapes, m.part, fault, progress)) << fault;
  return taken;
}

// An assembly that places one plate of many faces five times, read from
// STEP: every instance's solid, faces and edges have the figures of
// integrating them where they stand, and the file costs the integrals of
// the plate written once.
TEST(Measure, AnAssemblyOfOnePlatePlacedFiveTimesIntegratesThePlateOnce) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("measure"));
  const TopoDS_Shape plate = HolePlateSolid(3);
  ASSERT_TRUE(WriteInstancedAssembly("placed.step", plate, 5, 50.0));
  ASSERT_TRUE(WriteSinglePart("once.step", plate, "plate"));
  Measured placed, once;
  const long placedIntegrals = IntegralsTakenOn("placed.step", placed);
  EXPECT_EQ(placedIntegrals, IntegralsTakenOn("once.step", once));
  int solids = 0;
  for (const MeasuredElement& e : placed.part.elements)
    solids += e.kind == ElemSolid;
  EXPECT_EQ(solids, 5);
  ExpectOpenCascadesOwnFigures(placed, placed.part.diagonal);
  const MeasuredElement& first = placed.Element(ElemSolid);
  EXPECT_NEAR(placed.Element(ElemPart).volume, 5 * first.volume,
              1e-12 * first.volume);
}

bool IsPlane(const TopoDS_Shape& face) {
  return BRepAdaptor_Surface(TopoDS::Face(face)).GetType() == GeomAbs_Plane;
}

// Within the share of its size that its measure promises: a plane's by
// formula to rounding, and a solid's of planes alone; any other within ten
// times the precision asked for (the adaptive integration's own estimate
// of its error falls short by up to seven times on the filleted B-spline's
// faces).
double PromisedShare(const TopoDS_Shape& shape, double precision) {
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
    if (!IsPlane(face.Current())) return 10.0 * precision;
  }
  return 1e-12;
}

// Each kind of face against BRepGProp asked for a much finer precision, at
// the default precision and at a coarser one; solids' volumes likewise. (A
// face swept along a line from a spline is left out: BRepGProp asked for
// 1e-7 gives one 1.4e-4 away from its own figure at 1e-12.)
TEST(Measure, EachKindOfFaceIsWithinThePrecisionAskedFor) {
  struct Kind {
    const char* name;
    TopoDS_Shape shape;
  };
  const gp_Ax2 at(gp_Pnt(120, -40, 75), gp_Dir(0.3, 0.4, 1));
  const Kind kinds[] = {
      {"planes of lines", BRepPrimAPI_MakeBox(at, 7, 9, 4).Shape()},
      {"planes of lines and arcs, a cylinder", LopsidedSolid()},
      {"a plane of a line and a spline", SplinePlane(at)},
      {"cylinder", BRepPrimAPI_MakeCylinder(at, 3, 8, 4.5).Shape()},
      {"cone", BRepPrimAPI_MakeCone(at, 4, 1.5, 6).Shape()},
      {"sphere", BRepPrimAPI_MakeSphere(at, 5, -0.5, 1.2, 5.5).Shape()},
      {"torus", BRepPrimAPI_MakeTorus(at, 6, 2).Shape()},
      {"B-spline", FreeformSolid(10).Moved(TopLoc_Location(Turned()))}};
  for (const double precision : {1e-7, 1e-5}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + " at " +
                   std::to_string(std::log10(precision)));
      const Measured m = Measure(CompoundOf({kind.shape}), precision);
      for (const MeasuredElement& e : m.part.elements) {
        GProp_GProps fine;
        double figure = 0.0;
        if (e.kind == ElemFace) {
          BRepGProp::SurfaceProperties(m.ShapeOf(e), fine, 1e-12);
          figure = e.area;
        } else if (e.kind == ElemSolid) {
          BRepGProp::VolumeProperties(m.ShapeOf(e), fine, 1e-12);
          figure = e.volume;
        } else {
          continue;
        }
        const double share = PromisedShare(m.ShapeOf(e), precision);
        EXPECT_NEAR(figure, fine.Mass(), share * std::abs(fine.Mass()))
            << e.uid;
        EXPECT_LT(fine.CentreOfMass().Distance(
                      gp_Pnt(e.centroid[0], e.centroid[1], e.centroid[2])),
                  share * 20.0)
            << e.uid;
      }
    }
  }
}

TEST(Tessellation, TheFacesMeshesBoundTheSolidFacingOut) {
  const TopoDS_Shape shapes[] = {
      Box(0, 2, 3, 4), BRepPrimAPI_MakeCylinder(1.5, 5).Shape(),
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(3, 1, 2), gp_Dir(1, 1, 0)), 0.5, 7,
                               2.0)
          .Shape()};
  for (const TopoDS_Shape& shape : shapes) {
    Measured m = Measure(shape);
    const std::vector<FaceMesh> meshes = Meshes(m);
    EXPECT_EQ(static_cast<int>(meshes.size()), m.part.Count(ElemFace));
    double area = 0.0, volume = 0.0;
    for (const FaceMesh& mesh : meshes) {
      ASSERT_EQ(mesh.positions.size() % 3, 0U);
      ASSERT_EQ(mesh.triangles.size() % 3, 0U);
      for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const gp_Vec a = Corner(mesh, mesh.triangles[t]);
        const gp_Vec b = Corner(mesh, mesh.triangles[t + 1]);
        const gp_Vec c = Corner(mesh, mesh.triangles[t + 2]);
        area += (b - a).Crossed(c - a).Magnitude() / 2.0;
        volume += a.Dot(b.Crossed(c)) / 6.0;
      }
    }
    const MeasuredElement& solid = m.Element(ElemSolid);
    EXPECT_NEAR(area, solid.area, 1e-2 * solid.area);
    EXPECT_NEAR(volume, solid.volume, 1e-2 * solid.volume);
  }
}

// The deflection follows the part's size: the same shape a thousand times
// larger gets the same triangles, so a report's size does not depend on
// the unit the part was drawn in.
TEST(Tessellation, TheMeshDoesNotDependOnThePartsScale) {
  std::vector<std::size_t> triangles;
  for (double scale : {1.0, 1000.0}) {
    Measured m =
        Measure(BRepPrimAPI_MakeCylinder(10 * scale, 20 * scale).Shape());
    std::size_t count = 0;
    for (const FaceMesh& mesh : Meshes(m)) count += mesh.triangles.size() / 3;
    triangles.push_back(count);
  }
  EXPECT_EQ(triangles[0], triangles[1]);
  EXPECT_GT(triangles[0], 20U) << "a round face is more than a few triangles";
}

}  // namespace

}  // namespace idcard
