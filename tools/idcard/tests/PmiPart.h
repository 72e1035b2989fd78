#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PMIPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PMIPART_H_

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <XCAFDimTolObjects_DatumObject.hxx>
#include <XCAFDimTolObjects_DimensionObject.hxx>
#include <XCAFDimTolObjects_GeomToleranceObject.hxx>
#include <XCAFDoc_Datum.hxx>
#include <XCAFDoc_DimTolTool.hxx>
#include <XCAFDoc_Dimension.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_GeomTolerance.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cmath>
#include <gp.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <string>

#include "PartDocument.h"

namespace idcard {

// A plate with two holes that carries semantic PMI, written as AP242 with
// Open CASCADE's GD&T: the parts for tests of what the tool reads, lists on
// the card and compares of a file's dimensions, tolerances and datums.
//
// The 100 x 60 x 8 mm plate has two holes of diameter 12.7 at (30, 30) and
// (70, 30). Its PMI:
// - a dimensional size on each hole wall: diameter 12.7 +0.05/-0.05;
// - a dimensional location between the two hole walls: 40 +0.1/-0.1;
// - a position tolerance of 0.1 (diametral zone) on hole 1, referring to
//   datums A and B;
// - a flatness tolerance of 0.05 on the top face (z = 8);
// - datum A on the bottom face (z = 0), datum B on the side face x = 0.

// Which plate: the full one, or one element removed or changed, or the
// same PMI on a plate whose faces the file numbers otherwise.
enum class PmiVariant {
  Full,
  NoFlatness,       // the flatness tolerance removed
  WiderPosition,    // the position tolerance 0.2 instead of 0.1
  LargerHole2,      // hole 2's size 13 instead of 12.7 (the hole unchanged)
  FlatnessBelow,    // the flatness tolerance on the bottom face, not the top
  RenumberedFaces,  // the plate made turned, so its faces come in another order
};

// What a plate's file carries, by kind, as written.
struct PmiWritten {
  bool ok = false;  // the file was written
  int dimensionalSizes = 0;
  int dimensionalLocations = 0;
  int geometricTolerances = 0;
  int datums = 0;
  int Semantic() const {
    return dimensionalSizes + dimensionalLocations + geometricTolerances +
           datums;
  }
};

namespace pmi_part {

constexpr double kHoleDiameter = 12.7;

// The plate's face of the given kind nearest a point on it.
inline TopoDS_Face FaceAt(const TopoDS_Shape& plate, GeomAbs_SurfaceType type,
                          const gp_Pnt& point) {
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(plate, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face face = TopoDS::Face(faces(i));
    const BRepAdaptor_Surface surface(face);
    if (surface.GetType() != type) continue;
    const double distance =
        type == GeomAbs_Plane
            ? surface.Plane().Distance(point)
            : gp_Lin(surface.Cylinder().Axis()).Distance(point);
    if (distance < 1e-6) return face;
  }
  return TopoDS_Face();
}

// The 100 x 60 x 8 mm block the plate is cut from; turned, made as a
// 60 x 100 block turned a quarter about z onto the same place.
inline TopoDS_Shape PlateBlank(bool turned) {
  if (!turned) return BRepPrimAPI_MakeBox(100.0, 60.0, 8.0).Shape();
  gp_Trsf quarter;
  quarter.SetRotation(gp::OZ(), M_PI / 2.0);
  gp_Trsf onto;
  onto.SetTranslation(gp_Vec(100.0, 0.0, 0.0));
  return BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(60.0, 100.0, 8.0).Shape(),
                                  onto * quarter, true)
      .Shape();
}

inline void AddSize(const Handle(XCAFDoc_DimTolTool) & gdt,
                    const TDF_Label& wall, double diameter) {
  const TDF_Label label = gdt->AddDimension();
  Handle(XCAFDimTolObjects_DimensionObject) size =
      new XCAFDimTolObjects_DimensionObject();
  size->SetType(XCAFDimTolObjects_DimensionType_Size_Diameter);
  size->SetValue(diameter);
  size->SetUpperTolValue(0.05);
  size->SetLowerTolValue(-0.05);
  XCAFDoc_Dimension::Set(label)->SetObject(size);
  gdt->SetDimension(wall, label);
}

inline void AddLocation(const Handle(XCAFDoc_DimTolTool) & gdt,
                        const TDF_Label& from, const TDF_Label& to) {
  const TDF_Label label = gdt->AddDimension();
  Handle(XCAFDimTolObjects_DimensionObject) location =
      new XCAFDimTolObjects_DimensionObject();
  location->SetType(XCAFDimTolObjects_DimensionType_Location_LinearDistance);
  location->SetValue(40.0);
  location->SetUpperTolValue(0.1);
  location->SetLowerTolValue(-0.1);
  XCAFDoc_Dimension::Set(label)->SetObject(location);
  gdt->SetDimension(from, to, label);
}

inline TDF_Label AddTolerance(const Handle(XCAFDoc_DimTolTool) & gdt,
                              const TDF_Label& face,
                              XCAFDimTolObjects_GeomToleranceType type,
                              double value, bool diametral) {
  const TDF_Label label = gdt->AddGeomTolerance();
  Handle(XCAFDimTolObjects_GeomToleranceObject) tolerance =
      new XCAFDimTolObjects_GeomToleranceObject();
  tolerance->SetType(type);
  tolerance->SetValue(value);
  if (diametral)
    tolerance->SetTypeOfValue(
        XCAFDimTolObjects_GeomToleranceTypeValue_Diameter);
  XCAFDoc_GeomTolerance::Set(label)->SetObject(tolerance);
  gdt->SetGeomTolerance(face, label);
  return label;
}

inline TDF_Label AddDatum(const Handle(XCAFDoc_DimTolTool) & gdt,
                          const TDF_Label& face, const char* name,
                          int position) {
  const TDF_Label label = gdt->AddDatum();
  Handle(XCAFDimTolObjects_DatumObject) datum =
      new XCAFDimTolObjects_DatumObject();
  datum->SetName(new TCollection_HAsciiString(name));
  datum->SetPosition(position);
  XCAFDoc_Datum::Set(label)->SetObject(datum);
  TDF_LabelSequence faces;
  faces.Append(face);
  gdt->SetDatum(faces, label);
  return label;
}

}  // namespace pmi_part

// Writes the plate of the variant at path as AP242 with its semantic PMI and
// the hole walls named "Hole 1" and "Hole 2"; returns what it wrote.
inline PmiWritten WritePmiPlate(const std::string& path,
                                PmiVariant variant = PmiVariant::Full) {
  using namespace pmi_part;
  TopoDS_Shape plate = PlateBlank(variant == PmiVariant::RenumberedFaces);
  for (double x : {30.0, 70.0}) {
    const gp_Ax2 axis(gp_Pnt(x, 30.0, -1.0), gp_Dir(0, 0, 1));
    plate =
        BRepAlgoAPI_Cut(
            plate,
            BRepPrimAPI_MakeCylinder(axis, kHoleDiameter / 2.0, 10.0).Shape())
            .Shape();
  }
  TDF_Label part;
  const Handle(TDocStd_Document) doc = PartDocument(plate, "PMI plate", part);
  const Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const Handle(XCAFDoc_DimTolTool) gdt =
      XCAFDoc_DocumentTool::DimTolTool(doc->Main());
  const auto label = [&](GeomAbs_SurfaceType type, const gp_Pnt& point,
                         const char* name) {
    const TDF_Label face =
        shapes->AddSubShape(part, FaceAt(plate, type, point));
    if (name != nullptr) TDataStd_Name::Set(face, name);
    return face;
  };
  const TDF_Label hole1 = label(GeomAbs_Cylinder, gp_Pnt(30, 30, 0), "Hole 1");
  const TDF_Label hole2 = label(GeomAbs_Cylinder, gp_Pnt(70, 30, 0), "Hole 2");
  const TDF_Label top = label(GeomAbs_Plane, gp_Pnt(50, 30, 8), nullptr);
  const TDF_Label bottom = label(GeomAbs_Plane, gp_Pnt(50, 30, 0), nullptr);
  const TDF_Label side = label(GeomAbs_Plane, gp_Pnt(0, 30, 4), nullptr);

  PmiWritten written;
  AddSize(gdt, hole1, kHoleDiameter);
  AddSize(gdt, hole2,
          variant == PmiVariant::LargerHole2 ? 13.0 : kHoleDiameter);
  written.dimensionalSizes = 2;
  AddLocation(gdt, hole1, hole2);
  written.dimensionalLocations = 1;
  const TDF_Label a = AddDatum(gdt, bottom, "A", 1);
  const TDF_Label b = AddDatum(gdt, side, "B", 2);
  written.datums = 2;
  const TDF_Label position =
      AddTolerance(gdt, hole1, XCAFDimTolObjects_GeomToleranceType_Position,
                   variant == PmiVariant::WiderPosition ? 0.2 : 0.1, true);
  gdt->SetDatumToGeomTol(a, position);
  gdt->SetDatumToGeomTol(b, position);
  written.geometricTolerances = 1;
  if (variant != PmiVariant::NoFlatness) {
    AddTolerance(gdt, variant == PmiVariant::FlatnessBelow ? bottom : top,
                 XCAFDimTolObjects_GeomToleranceType_Flatness, 0.05, false);
    ++written.geometricTolerances;
  }

  STEPCAFControl_Controller::Init();
  const int schema = Interface_Static::IVal("write.step.schema");
  Interface_Static::SetIVal("write.step.schema", 5);  // AP242
  Interface_Static::SetIVal("write.stepcaf.subshapes.name", 1);
  STEPCAFControl_Writer writer;
  writer.SetNameMode(Standard_True);
  writer.SetDimTolMode(Standard_True);
  written.ok = writer.Transfer(doc, STEPControl_AsIs) &&
               writer.Write(path.c_str()) == IFSelect_RetDone;
  Interface_Static::SetIVal("write.step.schema", schema);
  return written;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PMIPART_H_
