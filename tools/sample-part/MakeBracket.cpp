// Writes the project's sample part, bracket.step: a 100 x 60 x 8 mm plate
// with two through holes of 10 mm and a 100 x 8 x 30 mm rib along its
// middle, as one solid whose faces are named and coloured through XDE.
//
//   make_bracket OUTPUT.step
//
// The dimensions are those the idcard tests check the measurements against.

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cstdio>
#include <gp_Ax2.hxx>
#include <string>

namespace {

TopoDS_Shape BuildBracket() {
  TopoDS_Shape plate = BRepPrimAPI_MakeBox(100.0, 60.0, 8.0).Shape();
  for (double x : {20.0, 80.0}) {
    const gp_Ax2 axis(gp_Pnt(x, 12.0, -1.0), gp_Dir(0, 0, 1));
    plate = BRepAlgoAPI_Cut(plate,
                            BRepPrimAPI_MakeCylinder(axis, 5.0, 10.0).Shape())
                .Shape();
  }
  const TopoDS_Shape rib =
      BRepPrimAPI_MakeBox(gp_Pnt(0.0, 26.0, 8.0), 100.0, 8.0, 30.0).Shape();
  // One face per plane: the rib's ends merge with the plate's.
  ShapeUpgrade_UnifySameDomain unify(BRepAlgoAPI_Fuse(plate, rib).Shape());
  unify.Build();
  return unify.Shape();
}

bool IsHoleWall(const TopoDS_Face& face) {
  return BRepAdaptor_Surface(face).GetType() == GeomAbs_Cylinder;
}

}  // namespace

int main(int argc, char** argv) {
  // Open CASCADE reports on standard output unless told not to.
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bracket OUTPUT.step\n");
    return 2;
  }
  const TopoDS_Shape bracket = BuildBracket();

  Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) doc;
  app->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  Handle(XCAFDoc_ColorTool) colors =
      XCAFDoc_DocumentTool::ColorTool(doc->Main());

  const TDF_Label part = shapes->AddShape(bracket, Standard_False);
  TDataStd_Name::Set(part, "Bracket");
  const Quantity_Color steel(160 / 255.0, 162 / 255.0, 166 / 255.0,
                             Quantity_TOC_sRGB);
  colors->SetColor(part, steel, XCAFDoc_ColorSurf);

  // The machined hole walls stand out in blue; the other faces take the
  // part's colour.
  const Quantity_Color machined(40 / 255.0, 90 / 255.0, 200 / 255.0,
                                Quantity_TOC_sRGB);
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(bracket, TopAbs_FACE, faces);
  int holes = 0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face face = TopoDS::Face(faces(i));
    if (!IsHoleWall(face)) continue;
    const TDF_Label label = shapes->AddSubShape(part, face);
    if (label.IsNull()) continue;
    TDataStd_Name::Set(label, ("Hole " + std::to_string(++holes)).c_str());
    colors->SetColor(label, machined, XCAFDoc_ColorSurf);
  }

  STEPCAFControl_Controller::Init();  // registers the settings below
  Interface_Static::SetCVal("write.step.unit", "MM");
  // Face names go into the file too, not only the part's.
  Interface_Static::SetIVal("write.stepcaf.subshapes.name", 1);
  STEPCAFControl_Writer writer;
  writer.SetColorMode(Standard_True);
  writer.SetNameMode(Standard_True);
  if (!writer.Transfer(doc, STEPControl_AsIs) ||
      writer.Write(argv[1]) != IFSelect_RetDone) {
    std::fprintf(stderr, "make_bracket: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("wrote %s: %d faces, %d hole walls\n", argv[1], faces.Extent(),
              holes);
  return 0;
}
