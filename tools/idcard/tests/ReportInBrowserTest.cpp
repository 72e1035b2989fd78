// The HTML reports in a real browser: the tool writes the reports of parts
// the test builds (a block that moved, on a plate the file colours red;
// plates whose check passes and fails; the sample bracket's card) and, where
// they are at hand, of the shared parts, and browser/ReportInBrowser.mjs opens
// each in headless chromium, every host unresolvable, and checks what a person
// sees there. Its screenshots stay in the build tree (PYX_SCREENSHOT_DIR).

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "ValidatedPart.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// A 100 x 60 x 8 plate with a 20 x 20 x 15 block standing on it at x.
struct PlateWithBlock {
  explicit PlateWithBlock(double x)
      : plate(BRepPrimAPI_MakeBox(100, 60, 8).Shape()),
        block(BRepPrimAPI_MakeBox(gp_Pnt(x, 20, 8), 20, 20, 15).Shape()) {}
  TopoDS_Shape plate;
  TopoDS_Shape block;
};

// The plate and its block as one part of two solids.
void WritePlateWithBlock(const fs::path& file, double x) {
  const PlateWithBlock solids(x);
  TopoDS_Compound part;
  BRep_Builder builder;
  builder.MakeCompound(part);
  builder.Add(part, solids.plate);
  builder.Add(part, solids.block);
  STEPControl_Writer writer;
  ASSERT_EQ(writer.Transfer(part, STEPControl_AsIs), IFSelect_RetDone);
  ASSERT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
}

// The plate with its block as an assembly of the two, the plate coloured
// red by the file, each under a name longer than the tree panel is wide.
void WriteRedPlateWithBlock(const fs::path& file, double x) {
  Message::DefaultMessenger()->RemovePrinters(
      STANDARD_TYPE(Message_PrinterOStream));
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  const Handle(XCAFDoc_ShapeTool) shapes =
      XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  const Handle(XCAFDoc_ColorTool) colours =
      XCAFDoc_DocumentTool::ColorTool(doc->Main());
  const PlateWithBlock part(x);
  const TDF_Label assembly = shapes->NewShape();
  TDataStd_Name::Set(assembly, "plate-with-block");
  const struct {
    const TopoDS_Shape& solid;
    const char* name;
    bool red;
  } solids[] = {{part.plate,
                 "base plate, machined and painted signal red all over", true},
                {part.block,
                 "locating block 20 x 20 x 15 that the revision moved", false}};
  for (const auto& s : solids) {
    const TDF_Label label = shapes->AddShape(s.solid, Standard_False);
    TDataStd_Name::Set(label, s.name);
    const TDF_Label component =
        shapes->AddComponent(assembly, label, TopLoc_Location());
    TDataStd_Name::Set(component, s.name);
    if (s.red)
      colours->SetColor(component, Quantity_Color(Quantity_NOC_RED),
                        XCAFDoc_ColorSurf);
  }
  shapes->UpdateAssemblies();
  STEPCAFControl_Writer writer;
  EXPECT_TRUE(writer.Transfer(doc));
  EXPECT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
  XCAFApp_Application::GetApplication()->Close(doc);
}

struct Report {
  std::string name;       // of the report and its screenshots
  std::string arguments;  // of idcard, before --html
  int exitCode;           // what the tool gives
  bool verdict;           // check or compare: a --json run too
  bool failing;           // faces out of tolerance in the view
  bool fileRed;           // faces the file itself colours red
  bool zooms;             // framing what failed brings it nearer
};

std::string Flag(bool value) { return value ? "true" : "false"; }

// Runs the tool for each report in folder, then the browser on them all.
void CheckInBrowser(const fs::path& folder,
                    const std::vector<Report>& reports) {
  const fs::path screenshots = PYX_SCREENSHOT_DIR;
  fs::create_directories(screenshots);
  std::string manifest = "[";
  for (const Report& r : reports) {
    SCOPED_TRACE(r.arguments);
    const fs::path html = folder / (r.name + ".html");
    const fs::path json = folder / (r.name + ".json");
    std::string output;
    ASSERT_EQ(RunIdCard(r.arguments + " --html " + Quoted(html), output),
              r.exitCode)
        << output;
    ASSERT_TRUE(fs::is_regular_file(html)) << output;
    if (r.verdict) {
      ASSERT_EQ(RunIdCard(r.arguments + " --json", output, "", json.string()),
                r.exitCode)
          << output;
    }
    const auto shot = [&](const char* suffix) {
      return "\"" + (screenshots / (r.name + suffix + ".png")).string() + "\"";
    };
    manifest +=
        std::string(manifest.size() > 1 ? ",\n" : "") + "{\"html\": \"" +
        html.string() +
        "\", \"json\": " + (r.verdict ? "\"" + json.string() + "\"" : "null") +
        ", \"screenshot\": " + shot("") + ", \"page\": " + shot("-page") +
        ", \"own\": " + shot("-own") + ", \"framed\": " + shot("-framed") +
        ", \"failing\": " + Flag(r.failing) +
        ", \"fileRed\": " + Flag(r.fileRed) + ", \"zooms\": " + Flag(r.zooms) +
        "}";
  }
  std::ofstream(folder / "manifest.json") << manifest << "]\n";

  const fs::path log = folder / "browser.log";
  const std::string command = "'" PYX_NODE "' '" PYX_BROWSER_TEST "' " +
                              Quoted(folder / "manifest.json") + " >" +
                              Quoted(log) + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)),
                         std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << said;
  std::printf("%s", said.c_str());
}

TEST(ReportInBrowser, ShowsWhatFailedOnPartsItBuilds) {
  ScratchFolder scratch("report-in-browser");
  const fs::path folder = scratch.Path();
  WritePlateWithBlock(folder / "before.step", 20);
  WritePlateWithBlock(folder / "after.step", 60);
  WriteRedPlateWithBlock(folder / "red-before.step", 20);
  WriteRedPlateWithBlock(folder / "red-after.step", 60);
  ASSERT_TRUE(WriteValidatedPlate((folder / "pass.step").string()));
  ASSERT_TRUE(WriteValidatedPlate((folder / "fail.step").string(), 1.01));
  CheckInBrowser(
      folder,
      {{"moved-block", "compare before.step after.step", 1, true, true, false,
        true},
       {"moved-block-shape", "compare before.step after.step --shape", 1, true,
        true, false, true},
       // The plate is red in the file and passes; the block fails.
       {"red-plate-moved-block", "compare red-before.step red-after.step", 1,
        true, true, true, true},
       {"unchanged-shape", "compare before.step before.step --shape", 0, true,
        false, false, false},
       {"red-plate-card", "red-before.step --out card", 0, false, false, true,
        false},
       {"plate-check", "check pass.step", 0, true, false, false, false},
       // The one solid fails whole: framing it frames the part.
       {"plate-area-check", "check fail.step", 1, true, true, false, false},
       {"bracket-card", Quoted(PYX_SAMPLE_PART) + " --out card", 0, false,
        false, false, false}});
}

TEST(ReportInBrowser, ShowsTheSharedPartsAndWhatFailed) {
  const fs::path shared = PYX_SHARED_STEP_DIR;
  if (!fs::is_directory(shared))
    GTEST_SKIP() << "no shared STEP parts at " << shared;
  ScratchFolder scratch("report-in-browser-shared");
  const auto file = [&](const char* name) { return Quoted(shared / name); };
  CheckInBrowser(
      scratch.Path(),
      {{"nist-ctc-01-check", "check " + file("nist_ctc_01_asme1_ap203.stp"), 0,
        true, false, false, false},
       // Held to 1e-4 on volume and area, eight rows of the AP203 export's
       // definitions fail (by default they warn: see docs/verdicts.md), the
       // rod's among them, which the file colours red.
       {"as1-tu-203-check",
        "check " + file("as1-tu-203.stp") + " --rel-tol 1e-4", 1, true, true,
        false, false},
       {"as1-oc-214-card", file("as1-oc-214.stp") + " --out card", 0, false,
        false, false, false}});
}

}  // namespace

}  // namespace idcard
