#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PARTDOCUMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PARTDOCUMENT_H_

#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

namespace idcard {

// A new XDE document whose one part is shape, named name; part gets its
// label, for the names, colours or properties a test gives it.
inline Handle(TDocStd_Document)
    PartDocument(const TopoDS_Shape& shape, const char* name, TDF_Label& part) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  part = XCAFDoc_DocumentTool::ShapeTool(doc->Main())
             ->AddShape(shape, Standard_False);
  TDataStd_Name::Set(part, name);
  return doc;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_PARTDOCUMENT_H_
