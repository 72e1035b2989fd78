// The HTML reports in a real browser: the tool writes the reports of parts
// the test makes (a part whose feature moved, plates whose check passes and
// fails, the sample bracket's card) and, where they are at hand, of the
// shared parts, and
// browser/ReportInBrowser.mjs opens each in headless chromium, every host
// unresolvable, and checks what a person sees there. Its screenshots stay
// in the build tree (PYX_SCREENSHOT_DIR).

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Writer.hxx>
#include <TopoDS_Compound.hxx>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "ValidatedPart.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// A 100 x 60 x 8 plate with a 20 x 20 x 15 block standing on it at x, two
// solids.
void WritePlateWithBlock(const fs::path& file, double x) {
  TopoDS_Compound part;
  BRep_Builder builder;
  builder.MakeCompound(part);
  builder.Add(part, BRepPrimAPI_MakeBox(100, 60, 8).Shape());
  builder.Add(part, BRepPrimAPI_MakeBox(gp_Pnt(x, 20, 8), 20, 20, 15).Shape());
  STEPControl_Writer writer;
  ASSERT_EQ(writer.Transfer(part, STEPControl_AsIs), IFSelect_RetDone);
  ASSERT_EQ(writer.Write(file.string().c_str()), IFSelect_RetDone);
}

struct Report {
  std::string name;       // of the report and its screenshot
  std::string arguments;  // of idcard, before --html
  int exitCode;           // what the tool gives
  bool verdict;           // check or compare: a --json run too
  bool red;               // faces out of tolerance in the view
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(ReportInBrowser, ShowsThePartAndWhatFailedOffline) {
  ScratchFolder scratch("report-in-browser");
  const fs::path folder = scratch.Path();
  WritePlateWithBlock(folder / "before.step", 20);
  WritePlateWithBlock(folder / "after.step", 60);
  ASSERT_TRUE(WriteValidatedPlate((folder / "pass.step").string()));
  ASSERT_TRUE(WriteValidatedPlate((folder / "fail.step").string(), 1.01));
  std::vector<Report> reports = {
      {"moved-block", "compare before.step after.step", 1, true, true},
      {"moved-block-shape", "compare before.step after.step --shape", 1, true,
       true},
      {"plate-check", "check pass.step", 0, true, false},
      {"plate-area-check", "check fail.step", 1, true, true},
      {"bracket-card", Quoted(PYX_SAMPLE_PART) + " --out card", 0, false,
       false}};
  const fs::path shared = PYX_SHARED_STEP_DIR;
  if (fs::is_directory(shared)) {
    const auto file = [&](const char* name) { return Quoted(shared / name); };
    reports.push_back({"nist-ctc-01-check",
                       "check " + file("nist_ctc_01_asme1_ap203.stp"), 0, true,
                       false});
    // Eight rows of the AP203 export's definitions fail (see the README).
    reports.push_back(
        {"as1-tu-203-check", "check " + file("as1-tu-203.stp"), 1, true, true});
    reports.push_back({"as1-oc-214-card",
                       file("as1-oc-214.stp") + " --out card", 0, false,
                       false});
  } else {
    std::printf("no shared STEP parts at %s: their reports were skipped\n",
                shared.string().c_str());
  }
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
    manifest +=
        std::string(manifest.size() > 1 ? ",\n" : "") + "{\"html\": \"" +
        html.string() +
        "\", \"json\": " + (r.verdict ? "\"" + json.string() + "\"" : "null") +
        ", \"screenshot\": \"" + (screenshots / (r.name + ".png")).string() +
        "\", \"page\": \"" + (screenshots / (r.name + "-page.png")).string() +
        "\", \"red\": " + (r.red ? "true" : "false") + "}";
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

}  // namespace
