#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MULTIFILEASSEMBLY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MULTIFILEASSEMBLY_H_

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <filesystem>

namespace idcard {

// An assembly of two boxes written as three files: the structure in
// top.stp, each part in a file of its own beside it.
inline void WriteMultiFileAssembly(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
  Handle(TDocStd_Document) doc;
  app->NewDocument("MDTV-XCAF", doc);
  Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const TDF_Label top = shapes->NewShape();
  TDataStd_Name::Set(top, "top");
  const TDF_Label a =
      shapes->AddShape(BRepPrimAPI_MakeBox(10, 10, 10).Shape(), Standard_False);
  TDataStd_Name::Set(a, "boxa");
  const TDF_Label b =
      shapes->AddShape(BRepPrimAPI_MakeBox(5, 5, 5).Shape(), Standard_False);
  TDataStd_Name::Set(b, "boxb");
  gp_Trsf aside;
  aside.SetTranslation(gp_Vec(20, 0, 0));
  shapes->AddComponent(top, a, TopLoc_Location());
  shapes->AddComponent(top, b, TopLoc_Location(aside));
  shapes->UpdateAssemblies();
  STEPCAFControl_Writer writer;
  writer.SetNameMode(Standard_True);
  // The writer puts the part files in the current folder.
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  EXPECT_TRUE(writer.Transfer(doc, STEPControl_AsIs, "part"));
  EXPECT_EQ(writer.Write("top.stp"), IFSelect_RetDone);
  fs::current_path(previous);
  app->Close(doc);
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_MULTIFILEASSEMBLY_H_
