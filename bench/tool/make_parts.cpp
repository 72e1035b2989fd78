// Writes a STEP file of generated solids, or another export of one:
//
//   make_parts flat N OUT.step    N solids, boxes and cylinders in turn, each
//                                 its own shape, on a grid: a flat compound,
//                                 each solid its own product placed by the
//                                 assembly (as exports of assemblies are)
//   make_parts single N OUT.step  one product holding those N solids (where
//                                 measuring, not the assembly, is the work)
//   make_parts instanced N OUT.step  one solid of some 560 faces (a plate
//                                 with pockets and holes) placed N times: an
//                                 assembly whose N components share one part
//   make_parts freeform N OUT.step  one product of N solids bounded by
//                                 B-spline faces (lofts through ellipses,
//                                 filleted blocks converted to B-splines)
//   make_parts plate HOLES SHIFT OUT.step  a plate pierced by HOLES holes,
//                                 every other row of them SHIFT mm along x
//   make_parts plate-split HOLES SHIFT OUT.step  the same plate with its
//                                 faces split otherwise: each hole wall in
//                                 two halves, the large faces in pieces
//   make_parts copy IN.step OUT.step  IN's shape written again (another
//                                 export of the same part)
//   make_parts split IN.step OUT.step  IN's shape with its closed faces cut
//                                 in two and written again (an export whose
//                                 faces are split otherwise)
//
// Written by Open CASCADE's STEP writer, so that the reader's work on them is
// the reader's work on its own kind of file.

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <ShapeUpgrade_ShapeDivideArea.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

int Columns(int count) {
  int columns = 1;
  while (columns * columns < count) ++columns;
  return columns;
}

TopLoc_Location GridPlace(int i, int columns, double pitch) {
  gp_Trsf move;
  move.SetTranslation(
      gp_Vec(pitch * (i % columns), pitch * (i / columns), 0.0));
  return TopLoc_Location(move);
}

// Solid i: a box or a cylinder of a size of its own, moved to its place on
// a square grid by a location (the writer makes that the placement of its
// product in the assembly).
TopoDS_Shape MakeSolid(int i, int columns) {
  const double grow = 1.0 + 0.001 * i;
  const TopoDS_Shape solid =
      i % 2 == 0 ? BRepPrimAPI_MakeBox(20.0 * grow, 12.0, 8.0).Shape()
                 : BRepPrimAPI_MakeCylinder(6.0 * grow, 15.0).Shape();
  return solid.Moved(GridPlace(i, columns, 40.0));
}

TopoDS_Compound CompoundOf(const TopTools_ListOfShape& shapes) {
  TopoDS_Compound compound;
  BRep_Builder builder;
  builder.MakeCompound(compound);
  for (const TopoDS_Shape& shape : shapes) builder.Add(compound, shape);
  return compound;
}

// A plate 12 mm a hole along x, 10 mm thick, pierced by holes of radius 3
// on a 12 mm grid; the holes of every other row SHIFT mm along x. All the
// holes are cut at once, as one tool.
TopoDS_Shape PiercedPlate(int holes, double shift) {
  const int columns = Columns(holes);
  const int rows = (holes + columns - 1) / columns;
  TopTools_ListOfShape cutters;
  for (int i = 0; i < holes; ++i) {
    const int row = i / columns;
    const double x = 12.0 * (i % columns) + 9.0 + (row % 2 == 1 ? shift : 0.0);
    const gp_Ax2 axis(gp_Pnt(x, 12.0 * row + 9.0, -1.0), gp_Dir(0, 0, 1));
    cutters.Append(BRepPrimAPI_MakeCylinder(axis, 3.0, 12.0).Shape());
  }
  const TopoDS_Shape plate =
      BRepPrimAPI_MakeBox(12.0 * columns + 6.0, 12.0 * rows + 6.0, 10.0)
          .Shape();
  return BRepAlgoAPI_Cut(plate, CompoundOf(cutters)).Shape();
}

// The plate's faces split otherwise, as another exporter might: closed
// faces (the hole walls) cut in two, faces larger than a tenth of the top
// cut into pieces.
TopoDS_Shape SplitFaces(const TopoDS_Shape& shape) {
  ShapeUpgrade_ShapeDivideClosed closed(shape);
  closed.SetNbSplitPoints(1);
  closed.Perform();
  return closed.Result();
}

TopoDS_Shape SplitLargeFaces(const TopoDS_Shape& shape, double area) {
  ShapeUpgrade_ShapeDivideArea divide(shape);
  divide.MaxArea() = area;
  divide.Perform();
  return divide.Result();
}

// A block of many faces, as a profile or a housing has: a plate with a row
// of rectangular pockets (5 faces each) beside a grid of holes.
TopoDS_Shape PocketedPlate() {
  constexpr int kPockets = 90, kHoles = 100, kColumns = 10;
  TopTools_ListOfShape cutters;
  for (int i = 0; i < kPockets; ++i) {
    const gp_Pnt corner(4.0 + 12.0 * (i % kColumns), 4.0 + 8.0 * (i / kColumns),
                        6.0);
    cutters.Append(BRepPrimAPI_MakeBox(corner, 8.0, 5.0, 5.0).Shape());
  }
  for (int i = 0; i < kHoles; ++i) {
    const gp_Ax2 axis(
        gp_Pnt(9.0 + 12.0 * (i % kColumns), 80.0 + 12.0 * (i / kColumns), -1.0),
        gp_Dir(0, 0, 1));
    cutters.Append(BRepPrimAPI_MakeCylinder(axis, 2.5, 12.0).Shape());
  }
  const TopoDS_Shape plate = BRepPrimAPI_MakeBox(124.0, 204.0, 10.0).Shape();
  return BRepAlgoAPI_Cut(plate, CompoundOf(cutters)).Shape();
}

// Solid i of a freeform part: a loft through four ellipses of their own
// sizes (one B-spline face, two planar caps), or a block with rounded edges
// whose every face is converted to a B-spline.
TopoDS_Shape FreeformSolid(int i) {
  const double grow = 1.0 + 0.01 * (i % 17);
  if (i % 2 == 1) {
    const TopoDS_Shape block =
        BRepPrimAPI_MakeBox(30.0 * grow, 20.0, 12.0).Shape();
    BRepFilletAPI_MakeFillet round(block);
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(block, TopAbs_EDGE, edges);
    for (int e = 1; e <= edges.Extent(); ++e)
      round.Add(2.0, TopoDS::Edge(edges(e)));
    return BRepBuilderAPI_NurbsConvert(round.Shape()).Shape();
  }
  BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False);
  const double radii[4][2] = {{12, 6}, {9, 8}, {14, 5}, {8, 4}};
  for (int k = 0; k < 4; ++k) {
    const gp_Ax2 axis(gp_Pnt(0.3 * k * grow, 0.0, 10.0 * k), gp_Dir(0, 0, 1));
    const gp_Elips ellipse(axis, radii[k][0] * grow, radii[k][1]);
    loft.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(ellipse)));
  }
  return loft.Shape();
}

void Quiet() {
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
}

bool WriteShape(const TopoDS_Shape& shape, bool assembly, const char* path) {
  STEPControl_Writer writer;
  // On: each member of a compound becomes a product of its own.
  Interface_Static::SetIVal("write.step.assembly", assembly ? 1 : 0);
  return writer.Transfer(shape, STEPControl_AsIs) == IFSelect_RetDone &&
         writer.Write(path) == IFSelect_RetDone;
}

bool WriteGrid(bool flat, int count, const char* path) {
  const int columns = Columns(count);
  TopTools_ListOfShape solids;
  for (int i = 0; i < count; ++i) solids.Append(MakeSolid(i, columns));
  return WriteShape(CompoundOf(solids), flat, path);
}

bool WriteFreeform(int count, const char* path) {
  const int columns = Columns(count);
  TopTools_ListOfShape solids;
  for (int i = 0; i < count; ++i)
    solids.Append(FreeformSolid(i).Moved(GridPlace(i, columns, 50.0)));
  return WriteShape(CompoundOf(solids), false, path);
}

// An assembly of count components of one part: the document holds the
// plate once, and each component places it.
bool WriteInstanced(int count, const char* path) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  const Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const TDF_Label part = shapes->AddShape(PocketedPlate(), Standard_False);
  TDataStd_Name::Set(part, "Pocketed plate");
  const TDF_Label assembly = shapes->NewShape();
  TDataStd_Name::Set(assembly, "Plates");
  const int columns = Columns(count);
  for (int i = 0; i < count; ++i)
    shapes->AddComponent(assembly, part, GridPlace(i, columns, 150.0));
  shapes->UpdateAssemblies();
  STEPCAFControl_Controller::Init();
  STEPCAFControl_Writer writer;
  return writer.Transfer(doc, STEPControl_AsIs) &&
         writer.Write(path) == IFSelect_RetDone;
}

TopoDS_Shape ReadShape(const char* from) {
  STEPControl_Reader reader;
  if (reader.ReadFile(from) != IFSelect_RetDone || reader.TransferRoots() == 0)
    return TopoDS_Shape();
  return reader.OneShape();
}

bool WritePlate(bool split, int holes, double shift, const char* path) {
  TopoDS_Shape plate = PiercedPlate(holes, shift);
  if (split) plate = SplitLargeFaces(SplitFaces(plate), 600.0);
  return WriteShape(plate, false, path);
}

// The shape of the STEP file at from, its faces split when split, written
// again to to.
bool Copy(bool split, const char* from, const char* to) {
  const TopoDS_Shape shape = ReadShape(from);
  return !shape.IsNull() &&
         WriteShape(split ? SplitFaces(shape) : shape, false, to);
}

bool IsGenerated(const std::string& kind) {
  return kind == "flat" || kind == "single" || kind == "instanced" ||
         kind == "freeform";
}

bool Generate(const std::string& kind, int count, const char* path) {
  if (kind == "instanced") return WriteInstanced(count, path);
  if (kind == "freeform") return WriteFreeform(count, path);
  return WriteGrid(kind == "flat", count, path);
}

// Writes what the arguments ask for: false when it could not, unset when
// they ask for nothing make_parts makes.
std::optional<bool> Run(int argc, char** argv) {
  const std::string kind = argc >= 2 ? argv[1] : "";
  if (argc == 4 && (kind == "copy" || kind == "split"))
    return Copy(kind == "split", argv[2], argv[3]);
  if (argc == 5 && (kind == "plate" || kind == "plate-split")) {
    const int holes = std::atoi(argv[2]);
    if (holes < 1) return std::nullopt;
    return WritePlate(kind == "plate-split", holes, std::atof(argv[3]),
                      argv[4]);
  }
  const int count = argc == 4 ? std::atoi(argv[2]) : 0;
  if (!IsGenerated(kind) || count < 1) return std::nullopt;
  return Generate(kind, count, argv[3]);
}

}  // namespace

int main(int argc, char** argv) {
  Quiet();
  const std::optional<bool> written = Run(argc, argv);
  if (!written) {
    std::fprintf(stderr,
                 "usage: make_parts flat|single|instanced|freeform N OUT.step\n"
                 "       make_parts plate|plate-split HOLES SHIFT OUT.step\n"
                 "       make_parts copy|split IN.step OUT.step\n");
    return 2;
  }
  if (*written) return 0;
  std::fprintf(stderr, "make_parts: %s could not be written\n", argv[argc - 1]);
  return 2;
}
