#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_VALIDATEDPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_VALIDATEDPART_H_

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <XCAFDoc_Area.hxx>
#include <XCAFDoc_Centroid.hxx>
#include <XCAFDoc_Volume.hxx>
#include <string>

#include "PartDocument.h"

namespace idcard {

// The solid named name, written as STEP at path with its validation
// properties embedded: its volume and centroid as measured, the area given.
inline bool WriteValidatedSolid(const std::string& path,
                                const TopoDS_Shape& solid,
                                const std::string& name, double area) {
  TDF_Label part;
  const Handle(TDocStd_Document) doc = PartDocument(solid, name.c_str(), part);
  GProp_GProps volume;
  BRepGProp::VolumeProperties(solid, volume);
  XCAFDoc_Volume::Set(part, volume.Mass());
  XCAFDoc_Area::Set(part, area);
  XCAFDoc_Centroid::Set(part, volume.CentreOfMass());
  STEPCAFControl_Controller::Init();
  STEPCAFControl_Writer writer;
  writer.SetPropsMode(Standard_True);
  return writer.Transfer(doc, STEPControl_AsIs) &&
         writer.Write(path.c_str()) == IFSelect_RetDone;
}

// A 100 x 60 x 8 mm plate named "Plate", written as STEP at path with its
// validation properties (volume, area, centroid) embedded as measured, the
// area multiplied by areaFactor: 1 gives a part whose check passes, 1.01
// one whose area row fails. The project's own checkable parts, for tests
// that must run without any other part at hand.
inline bool WriteValidatedPlate(const std::string& path,
                                double areaFactor = 1.0) {
  const TopoDS_Shape plate = BRepPrimAPI_MakeBox(100.0, 60.0, 8.0).Shape();
  GProp_GProps surface;
  BRepGProp::SurfaceProperties(plate, surface);
  return WriteValidatedSolid(path, plate, "Plate", surface.Mass() * areaFactor);
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_VALIDATEDPART_H_
