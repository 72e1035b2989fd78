/*
 * Turns one STEP part into its text reports and, on request, an HTML page. RunCardCommand reads
 * the part, marks quality findings if asked and records the input in the audit trail; FillAndWrite
 * then loads the part into the library's card, and WriteReports has the library write from it. A
 * failure at any stage ends the run with its status, so the page is attempted only after the text
 * reports have succeeded.
 */
#include "run/CardCommand.h"

#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "judge/quality/QualityRows.h"
#include "measure/FaceMesh.h"
#include "part/ReportSet.h"
#include "part/StepPart.h"
#include "print/AuditTrail.h"
#include "print/Console.h"
#include "print/HtmlReport.h"
#include "print/IdCardFiller.h"
#include "print/ReportName.h"
#include "run/CardClash.h"
#include "run/HtmlOutput.h"
#include "run/PartReading.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Calls a report of the library; true when it wrote it whole.
std::function<bool()> Report(PyxIdCardManager& card,
                             HRESULT (PyxIdCardManager::*report)()) {
  // The card is captured by reference, so the callable must run before the instance is deleted.
  // Only S_OK counts as success; other success codes do not.
  return [&card, report] { return (card.*report)() == S_OK; };
}

// The reports of the part, whole or absent, and what the run made of them on
// standard output.
int WriteReports(const CardOptions& options, const StepPart& part,
                 PyxIdCardManager& card, const fs::path& fileName,
                 const AuditTrail& audit) {
  const std::string& file = options.file;
  std::error_code code;
  const fs::path out = fs::absolute(options.out, code);
  if (code)
    return Fail(file, "cannot use the output folder: " + code.message());
  // Checked before any report is opened, so that a refusal leaves the other file's card as it was.
  const std::string other = OtherSourceOf(out / fileName, part, audit);
  if (!other.empty()) {
    return Fail(file, "not written: " + (out / fileName).string() +
                          " is the card of " + other +
                          ", another file whose product has the same name; "
                          "give another --out, or remove that card to "
                          "replace it");
  }
  std::string error;
  ReportSet reports;
  // The chain stops at the first step that fails, with error holding its cause, and Commit is then
  // never reached.
  if (!reports.Open(out, error) ||
      !reports.Write("", fileName,
                     Report(card, &PyxIdCardManager::CreateIdCard), error) ||
      !reports.Write(
          "area-centroid", fileName,
          Report(card, &PyxIdCardManager::FlushAllElementsAreaAndCentroid),
          error)) {
    return Fail(file, error);
  }
  if (options.list && card.FlushAllElements() != S_OK)
    return Fail(file, "the console listing could not be written");
  // The listing has to have reached standard output before the reports are committed; a closed
  // pipe or full disk there ends the run first.
  if (!StandardOutputWritten())
    return Fail(file, "cannot write to standard output");
  if (!reports.Commit(error)) return Fail(file, error);
  if (options.sample) {
    std::printf(
        "No STEP file given: the reports below are those of the built-in "
        "sample bracket (idcard PART.step for yours, idcard --help for "
        "more).\n");
  }
  std::printf(
      "%s: %d elements (%d solids, %d shells, %d faces, %d edges), units "
      "%s\n",
      Shown(part.source).c_str(), static_cast<int>(part.elements.size()),
      part.Count(ElemSolid), part.Count(ElemShell), part.Count(ElemFace),
      part.Count(ElemEdge), part.units.c_str());
  std::printf("  ID card:           %s\n", (out / fileName).string().c_str());
  std::printf("  area and centroid: %s\n",
              (out / "area-centroid" / fileName).string().c_str());
  // Checked again because the summary was printed after the last check.
  if (!StandardOutputWritten())
    return Fail(file, "cannot write to standard output");
  return 0;
}

// Fills the library's ID card with the part and writes its reports.
int FillAndWrite(const CardOptions& options, const StepPart& part,
                 const AuditTrail& audit) {
  // The product's name may hold what no file name can: the reports take a
  // name the library files, and the part keeps its own in its Name pair.
  const std::string reportName = ReportNameFor(part.rootName);
  // The file name is built from the name after its passage through the library's string type, and
  // this one fileName serves both the clash check and the two reports.
  const QelUnicodeString root(reportName.c_str());
  const fs::path fileName =
      fs::path("IdCard_" + std::string(root.ConvertToChar()) + ".txt");
  if (reportName != part.rootName) {
    Tell(options.file, "the part name \"" + part.rootName +
                           "\" cannot name a file; its reports are IdCard_" +
                           reportName + ".txt");
  }
  // The variable's address identifies the holder of the instance, so GetInstance and
  // DeleteInstance must be given the same one.
  int owner = 0;
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  // The status is worked out in full before the instance is released, since both calls use card;
  // reports are written only if every element was accepted.
  const int status =
      FillIdCard(card, part, reportName, &audit)
          ? WriteReports(options, part, card, fileName, audit)
          : Fail(options.file, "the ID card refused one of its elements");
  PyxIdCardManager::DeleteInstance(&owner);
  return status;
}

}  // namespace

int RunCardCommand(const CardOptions& options) {
  const std::string& file = options.file;
  StepPart part;
  std::vector<FaceMesh> meshes;
  std::vector<TopoDS_Shape> shapes;
  std::string error;
  // A null pointer stands for output that is not wanted: shapes are requested only for the quality
  // check, meshes only for the HTML page.
  if (!ReadPart(file, options.read, part, error,
                options.quality ? &shapes : nullptr,
                options.html ? &meshes : nullptr))
    return Fail(file, error);
  // Findings go onto the part before the card is filled, so that the card and the page are both
  // made from the marked part.
  if (options.quality)
    MarkFindings(part, PartQuality(part, shapes, QualityLimits()));
  TellReadWarnings(file, part);
  AuditTrail audit = AuditTrail::Now(options.arguments);
  // The input has to be recorded before the reports are written, because the clash check compares
  // the existing card's digest with that of the first input.
  if (!audit.AddInput(file, part.partFiles, error)) return Fail(file, error);
  int status = FillAndWrite(options, part, audit);
  if (status != 0 || !options.html) return status;
  // The meshes are moved into the report, as nothing uses them afterwards; the part is still
  // passed as it stands.
  status = WriteHtml(*options.html, CardReport(part, std::move(meshes), audit));
  if (status == 0)
    std::printf("  HTML report:       %s\n",
                fs::absolute(*options.html).c_str());
  // An HTML failure keeps its own status; standard output is checked only when the page was
  // written.
  return status != 0 || StandardOutputWritten()
             ? status
             : Fail(file, "cannot write to standard output");
}

}  // namespace idcard
