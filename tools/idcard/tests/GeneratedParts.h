#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_GENERATEDPARTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_GENERATEDPARTS_H_

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax3.hxx>
#include <string>

namespace idcard {

// Parts made with Open CASCADE whose measuring, not their reading, is the
// work: a plate of many faces placed many times, and a part whose faces are
// all B-splines.

// A plate with a grid of holes by holes holes, each a cylinder face and its
// edges: 6 + holes * holes faces in one solid, two of them planes holding
// every hole.
inline TopoDS_Shape HolePlateSolid(int holes) {
  const double pitch = 10.0;
  const double side = pitch * holes;
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(side, side, 5.0).Shape();
  TopTools_ListOfShape tools;
  for (int i = 0; i < holes; ++i) {
    for (int j = 0; j < holes; ++j) {
      const gp_Pnt at(pitch * (i + 0.5), pitch * (j + 0.5), -1.0);
      tools.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(at, gp_Dir(0, 0, 1)),
                                            2.0 + 0.05 * ((i + j) % 5), 7.0)
                       .Shape());
    }
  }
  BRepAlgoAPI_Cut cut;
  TopTools_ListOfShape arguments;
  arguments.Append(plate);
  cut.SetArguments(arguments);
  cut.SetTools(tools);
  cut.Build();
  return cut.Shape();
}

// A box with every edge filleted, then each face turned into a B-spline:
// 26 faces, all freeform, of which 8 are corners of double curvature.
inline TopoDS_Shape FreeformSolid(double size) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(size, 0.8 * size, 0.6 * size);
  BRepFilletAPI_MakeFillet fillet(box);
  for (TopExp_Explorer edge(box, TopAbs_EDGE); edge.More(); edge.Next())
    fillet.Add(0.15 * size, TopoDS::Edge(edge.Current()));
  return BRepBuilderAPI_NurbsConvert(fillet.Shape(), true).Shape();
}

// A plane bounded by a line and a polynomial spline, placed at.
inline TopoDS_Shape SplinePlane(const gp_Ax2& at) {
  TColgp_Array1OfPnt poles(1, 5);
  const double xy[5][2] = {{0, 0}, {3, 4}, {6, -1}, {9, 5}, {12, 0}};
  for (int i = 0; i < 5; ++i)
    poles.SetValue(i + 1, gp_Pnt(xy[i][0], xy[i][1], 0));
  TColStd_Array1OfReal knots(1, 2);
  knots.SetValue(1, 0.0);
  knots.SetValue(2, 1.0);
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities.SetValue(1, 5);
  multiplicities.SetValue(2, 5);
  const Handle(Geom_BSplineCurve) spline =
      new Geom_BSplineCurve(poles, knots, multiplicities, 4);
  const TopoDS_Wire wire =
      BRepBuilderAPI_MakeWire(
          BRepBuilderAPI_MakeEdge(spline),
          BRepBuilderAPI_MakeEdge(gp_Pnt(12, 0, 0), gp_Pnt(0, 0, 0)))
          .Wire();
  gp_Trsf place;
  place.SetTransformation(gp_Ax3(at), gp_Ax3());
  return BRepBuilderAPI_MakeFace(wire, true)
      .Face()
      .Moved(TopLoc_Location(place));
}

// The spline plane at the origin swept 3 mm along its normal: the face
// swept from the degree-4 spline is one the adaptive integration asked for
// 1e-7 gets 5.5e-5 too large (the solid's area).
inline TopoDS_Shape SweptSplineSolid() {
  return BRepPrimAPI_MakePrism(SplinePlane(gp_Ax2()), gp_Vec(0, 0, 3)).Shape();
}

// A placement along x, turned about z a little more at each step.
inline TopLoc_Location GridPlacement(int i, double pitch) {
  gp_Trsf turn, move;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.1 * i);
  move.SetTranslation(gp_Vec(pitch * i, 0.3 * pitch * (i % 3), 0.0));
  return TopLoc_Location(move * turn);
}

// One product holding solid, placed count times by an assembly, written as
// STEP in millimetres.
inline bool WriteInstancedAssembly(const std::string& path,
                                   const TopoDS_Shape& solid, int count,
                                   double pitch) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const TDF_Label top = shapes->NewShape();
  TDataStd_Name::Set(top, "instanced");
  const TDF_Label part = shapes->AddShape(solid, Standard_False);
  TDataStd_Name::Set(part, "plate");
  for (int i = 0; i < count; ++i)
    shapes->AddComponent(top, part, GridPlacement(i, pitch));
  shapes->UpdateAssemblies();
  STEPCAFControl_Writer writer;
  const bool written =
      writer.Transfer(doc) && writer.Write(path.c_str()) == IFSelect_RetDone;
  XCAFApp_Application::GetApplication()->Close(doc);
  return written;
}

// The shape alone, one product, written as STEP in millimetres.
inline bool WriteSinglePart(const std::string& path, const TopoDS_Shape& shape,
                            const char* name) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  TDataStd_Name::Set(shapes->AddShape(shape, Standard_False), name);
  STEPCAFControl_Writer writer;
  const bool written =
      writer.Transfer(doc) && writer.Write(path.c_str()) == IFSelect_RetDone;
  XCAFApp_Application::GetApplication()->Close(doc);
  return written;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_GENERATEDPARTS_H_
