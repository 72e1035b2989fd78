// The label maps find, for every shape the tool looks up and in the tool's
// order, the very label that XCAFDoc_ShapeTool::Search finds: two readings
// of one file, one searched and one mapped, must stay label for label alike
// (Search adds sub-shape labels as it goes, and so must the maps).

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDF_Tool.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <filesystem>
#include <string>
#include <vector>

#include "read/step/ReaderSettings.h"
#include "read/step/ShapeLabels.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Open CASCADE's reports would crowd the test's output.
void Silence() {
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
}

Handle(TDocStd_Document) ReadDocument(const fs::path& path) {
  Silence();
  STEPCAFControl_Controller::Init();
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  STEPCAFControl_Reader reader;
  ApplyReaderSettings(reader, true);
  EXPECT_EQ(reader.ReadFile(path.string().c_str()), IFSelect_RetDone);
  EXPECT_TRUE(reader.Transfer(doc));
  return doc;
}

Handle(XCAFDoc_ShapeTool) ShapesOf(const Handle(TDocStd_Document) & doc) {
  return XCAFDoc_DocumentTool::ShapeTool(doc->Main());
}

// The shapes the tool looks up, in its order: every free shape, its
// top-level shapes, then its solids, shells, faces and edges.
std::vector<TopoDS_Shape> LookedUp(const Handle(XCAFDoc_ShapeTool) & shapes) {
  std::vector<TopoDS_Shape> order;
  TDF_LabelSequence free;
  shapes->GetFreeShapes(free);
  for (const TDF_Label& label : free) {
    const TopoDS_Shape root = XCAFDoc_ShapeTool::GetShape(label);
    order.push_back(root);
    for (TopoDS_Iterator it(root); it.More(); it.Next())
      order.push_back(it.Value());
    for (TopAbs_ShapeEnum type :
         {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_EDGE}) {
      TopTools_IndexedMapOfShape map;
      TopExp::MapShapes(root, type, map);
      for (int i = 1; i <= map.Extent(); ++i) order.push_back(map(i));
    }
  }
  return order;
}

std::string Entry(const TDF_Label& label) {
  if (label.IsNull()) return "(none)";
  TCollection_AsciiString entry;
  TDF_Tool::Entry(label, entry);
  return entry.ToCString();
}

// Looks up every shape in both readings of path; gives how many were found.
int ExpectLabelsAsSearchFindsThem(const fs::path& path) {
  const Handle(XCAFDoc_ShapeTool) searched = ShapesOf(ReadDocument(path));
  const Handle(XCAFDoc_ShapeTool) mapped = ShapesOf(ReadDocument(path));
  const std::vector<TopoDS_Shape> inSearched = LookedUp(searched);
  const std::vector<TopoDS_Shape> inMapped = LookedUp(mapped);
  EXPECT_EQ(inSearched.size(), inMapped.size());
  const ShapeLabels labels(mapped);
  int found = 0;
  for (std::size_t i = 0; i < inSearched.size() && i < inMapped.size(); ++i) {
    TDF_Label bySearch;
    searched->Search(inSearched[i], bySearch);
    const TDF_Label byMap = labels.Find(inMapped[i]);
    EXPECT_EQ(Entry(bySearch), Entry(byMap)) << "shape " << i << " of " << path;
    found += !byMap.IsNull();
  }
  return found;
}

// An assembly of located instances (a box three times, a cylinder twice),
// one face of the box coloured, so that components and sub-shape labels are
// both at play.
fs::path WriteAssembly(const fs::path& folder) {
  Silence();
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  const Handle(XCAFDoc_ShapeTool) shapes = ShapesOf(doc);
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
  const TDF_Label boxLabel = shapes->AddShape(box, Standard_False);
  const TDF_Label cylinder =
      shapes->AddShape(BRepPrimAPI_MakeCylinder(5, 40).Shape(), Standard_False);
  const TDF_Label assembly = shapes->NewShape();
  for (int i = 0; i < 5; ++i) {
    gp_Trsf move;
    move.SetTranslation(gp_Vec(50.0 * i, 10.0 * i, 0));
    shapes->AddComponent(assembly, i % 2 == 0 ? boxLabel : cylinder,
                         TopLoc_Location(move));
  }
  shapes->UpdateAssemblies();
  XCAFDoc_DocumentTool::ColorTool(doc->Main())
      ->SetColor(TopExp_Explorer(box, TopAbs_FACE).Current(),
                 Quantity_Color(Quantity_NOC_RED), XCAFDoc_ColorSurf);
  const fs::path path = folder / "assembly.step";
  STEPCAFControl_Writer writer;
  EXPECT_TRUE(writer.Transfer(doc));
  EXPECT_EQ(writer.Write(path.string().c_str()), IFSelect_RetDone);
  XCAFApp_Application::GetApplication()->Close(doc);
  return path;
}

TEST(ShapeLabels, FindAsSearchInTheSampleBracket) {
  EXPECT_GT(ExpectLabelsAsSearchFindsThem(PYX_SAMPLE_PART), 0);
}

TEST(ShapeLabels, FindAsSearchInAnAssemblyOfInstances) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("labels"));
  EXPECT_GT(ExpectLabelsAsSearchFindsThem(WriteAssembly(scratch.Path())), 0);
}

TEST(ShapeLabels, FindAsSearchInTheSharedParts) {
  const fs::path folder = PYX_SHARED_STEP_DIR;
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no " << folder;
  for (const char* file : {"io1-tu-203.stp", "as1-tu-203.stp", "as1-oc-214.stp",
                           "nist_ctc_01_asme1_ap203.stp"}) {
    EXPECT_GT(ExpectLabelsAsSearchFindsThem(folder / file), 0) << file;
  }
}

}  // namespace

}  // namespace idcard
