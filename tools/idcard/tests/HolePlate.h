#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_HOLEPLATE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_HOLEPLATE_H_

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <string>

#include "PartDocument.h"

namespace idcard {

// A 100 x 60 x 8 mm plate with two holes of radius 5 at y = 30, their axes
// offset mm either side of x = 50, written as STEP at path with the hole
// walls named "Hole 1" and "Hole 2". Plates of any two offsets have the
// same volume, area and centroid; only their shape tells them apart.
inline bool WriteHolePlate(const std::string& path, double offset) {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(100.0, 60.0, 8.0).Shape();
  for (double x : {50.0 - offset, 50.0 + offset}) {
    const gp_Ax2 axis(gp_Pnt(x, 30.0, -1.0), gp_Dir(0, 0, 1));
    plate = BRepAlgoAPI_Cut(plate,
                            BRepPrimAPI_MakeCylinder(axis, 5.0, 10.0).Shape())
                .Shape();
  }
  TDF_Label part;
  const Handle(TDocStd_Document) doc = PartDocument(plate, "Plate", part);
  const Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(plate, TopAbs_FACE, faces);
  int holes = 0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face face = TopoDS::Face(faces(i));
    if (BRepAdaptor_Surface(face).GetType() != GeomAbs_Cylinder) continue;
    const TDF_Label label = shapes->AddSubShape(part, face);
    if (!label.IsNull())
      TDataStd_Name::Set(label, ("Hole " + std::to_string(++holes)).c_str());
  }
  STEPCAFControl_Controller::Init();
  Interface_Static::SetIVal("write.stepcaf.subshapes.name", 1);
  STEPCAFControl_Writer writer;
  writer.SetNameMode(Standard_True);
  return writer.Transfer(doc, STEPControl_AsIs) &&
         writer.Write(path.c_str()) == IFSelect_RetDone;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_HOLEPLATE_H_
