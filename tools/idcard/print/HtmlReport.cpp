/*
 * Builds the HTML report in two stages: CardReport or VerdictReport gathers parts, meshes and
 * verdict into an HtmlReport, and HtmlReportPage turns that into one page with its data, scripts
 * and style inside. HtmlReportData chooses the colours over all sides first, because both sides
 * must mark a failure alike, and then writes each side as JSON. Sides go by index throughout: 0 is
 * the part before or the only one, matching a row's expected UIDs, and 1 is the part after,
 * matching its actual UIDs.
 */
#include "print/HtmlReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "judge/rows/Verdict.h"
#include "part/ReportSet.h"
#include "print/AuditText.h"
#include "print/CardPairs.h"
#include "print/DefectiveFaces.h"
#include "print/FaceLook.h"
#include "print/FailureColour.h"
#include "print/HtmlAssets.h"
#include "print/HtmlText.h"
#include "print/JsonText.h"
#include "print/ReadDetails.h"
#include "print/ValidationPrinter.h"

namespace idcard {

namespace {

using Strings = std::vector<std::string>;

// Coordinates to a micrometre and no further: the mesh is what makes a
// report large. A whole number is written as one.
Json Coordinate(float value) {
  // Widened to double before scaling, so that a float 0.1 comes out as 0.1 and not with the
  // float's stray digits; 12.34567 becomes 12.346.
  const double rounded =
      std::round(static_cast<double>(value) * 1000.0) / 1000.0;
  // The bound keeps the cast within what a long long holds; an infinite value fails it and a NaN
  // fails the comparison before it, so both are returned as doubles.
  if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
    return static_cast<long long>(rounded);
  return rounded;
}

// Where a row stands in the report's table: what needs a look first.
int ShownFirst(const ValidationRow& row) {
  switch (row.result) {
    case RowResult::Fail:
      return 0;
    case RowResult::Warning:
      return 1;
    case RowResult::NotChecked:
      return 2;
    case RowResult::Pass:
      break;
  }
  return 3;
}

// The two lists under "uids" stand in the order of the report's sides, and an empty list keeps its
// place.
Json RowJson(const ValidationRow& row) {
  return {
      {"cells", RowCells(row)},
      {"ok", row.Holds()},
      {"result", RowResultName(row.result)},
      {"implied", ImpliedText(row)},
      {"details", ReadLines(row)},
      {"uids", Json::array({Json(row.expectedUids), Json(row.actualUids)})}};
}

Json VerdictJson(const Validation& v, const AuditTrail& audit) {
  // Failing rows first, then warnings, each group in the table's order.
  std::vector<ValidationRow> rows = v.rows;
  // Sorts the copy, so the verdict keeps its own order. The sort must be stable: rows of equal
  // rank compare as equivalent, and a plain sort could shuffle them.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const ValidationRow& a, const ValidationRow& b) {
                     return ShownFirst(a) < ShownFirst(b);
                   });
  char tolerance[32];
  std::snprintf(tolerance, sizeof tolerance, "%.6g", v.centroidTolerance);
  Json counts = Json::array();
  for (const KindCount& c : v.counts)
    counts.push_back(Json::array({KindsName(c.kind), c.before, c.after}));
  Json rowsJson = Json::array();
  for (const ValidationRow& row : rows) rowsJson.push_back(RowJson(row));
  const Verdict verdict = Verdict::Of(v);
  return {{"passed", verdict.Passed()},
          {"verdict", verdict.Name()},
          {"columns", ColumnTitles(v)},
          {"notes", v.notes},
          {"centroidTolerance", tolerance},
          {"counts", counts},
          {"rows", rowsJson},
          {"line", VerdictLine(v)},
          {"tolerances", ToleranceLine(audit)}};
}

Json ElementJson(const StepPart& part, const MeasuredElement& e) {
  Json pairs = Json::array();
  // Each pair is an array of two, so the card's lines keep the order CardPairsOf gives them,
  // whatever their keys.
  for (const auto& [key, value] : CardPairsOf(part, e))
    pairs.push_back(Json::array({key, value}));
  return {{"uid", e.uid},
          {"name", e.name},
          {"kind", TypeOfElementName(e.kind)},
          {"children", e.children},
          {"pairs", pairs}};
}

// A face that was not measured has a null deviation, which keeps it apart from one measured at 0.
Json FaceJson(const FaceMesh& mesh, const FaceLook& look) {
  Json positions = Json::array();
  for (float p : mesh.positions) positions.push_back(Coordinate(p));
  return {{"uid", mesh.uid},
          {"own", look.own},
          {"colour", look.colour},
          {"failing", look.failing},
          {"deviation", look.deviation ? Json(*look.deviation) : Json(nullptr)},
          {"positions", positions},
          {"triangles", mesh.triangles}};
}

// The UIDs that the failing rows name on side s.
Strings FailingUids(const HtmlReport& report, std::size_t s) {
  // May name a UID more than once, when several rows fail on it; NarrowestFailing puts them in a
  // set. A report without a verdict names none.
  Strings uids;
  if (!report.verdict) return uids;
  for (const ValidationRow& row : report.verdict->rows) {
    const Strings& side = s == 0 ? row.expectedUids : row.actualUids;
    // What was not read has no faces of its own to show failing.
    if (row.Failed() && !row.NotRead())
      uids.insert(uids.end(), side.begin(), side.end());
  }
  return uids;
}

Json SideJson(const HtmlReport& report, std::size_t s, const Rgb& failure,
              const Rgb& defect) {
  const HtmlReport::Side& side = report.sides[s];
  const std::map<std::string, FaceLook> looks =
      FaceLooksOf(side.part, FailingUids(report, s), side.faceDeviations,
                  report.distanceTolerance, failure);
  const std::set<std::string> defective =
      report.verdict ? DefectiveFaces(side.part, *report.verdict, s)
                     : std::set<std::string>();
  Json faces = Json::array();
  for (const FaceMesh& mesh : side.meshes) {
    const auto look = looks.find(mesh.uid);
    // A mesh is written only when its UID is that of a face in the part, since the look comes from
    // there. A face without a mesh is still listed among the elements.
    if (look == looks.end()) continue;
    Json face = FaceJson(mesh, look->second);
    // What the quality rows find shows in a colour of its own.
    if (defective.count(mesh.uid) != 0) {
      // Replaces the colour from the deviation scale or the failure, so a face that is both
      // defective and failing shows as defective; its "failing" and "deviation" entries stay as
      // they were.
      face["colour"] = defect;
      face["defective"] = true;
    }
    faces.push_back(face);
  }
  // Stays null when no face of this side was measured, as there is then no scale to explain.
  Json legend = nullptr;
  if (!side.faceDeviations.empty()) {
    // Found the same way as in FaceLooksOf, so that the legend's end is the deviation at which a
    // face takes the full failure colour.
    double largest = report.distanceTolerance;
    for (const auto& entry : side.faceDeviations)
      largest = std::max(largest, entry.second);
    legend = {{"tolerance", report.distanceTolerance}, {"largest", largest}};
  }
  Json elements = Json::array();
  for (const MeasuredElement& e : side.part.elements)
    elements.push_back(ElementJson(side.part, e));
  return {{"title", side.title},
          {"elements", elements},
          {"faces", faces},
          {"legend", legend}};
}

// Inside a <script> element the data must not close it: in JSON a '<'
// stands only in strings, where \u003c reads the same.
std::string ScriptSafe(const std::string& data) {
  std::string out;
  for (char c : data)
    out += c == '<' ? std::string("\\u003c") : std::string(1, c);
  return out;
}

}  // namespace

// A single side with no verdict and no deviations, so its faces are shown in their own colours.
HtmlReport CardReport(const StepPart& part, std::vector<FaceMesh> meshes,
                      const AuditTrail& audit) {
  HtmlReport report;
  report.audit = audit;
  report.title = "ID card of " + part.rootName + " (" + part.source + ")";
  report.sides.push_back({part.source, part, std::move(meshes), {}});
  return report;
}

namespace {

// Each face's largest distance to the other side where the comparison
// measured the shape: a face measured in several pairs keeps its largest.
void AddFaceDeviations(const Validation& verdict, HtmlReport& report) {
  // Each distance goes to side 0 or 1, so both sides must have been added before this is called.
  if (!verdict.shapeTolerance || report.sides.size() != 2) return;
  report.distanceTolerance = *verdict.shapeTolerance;
  for (const ValidationRow& row : verdict.rows) {
    if (!row.shape) continue;
    for (const FaceDistance& face : row.shape->faces) {
      // A face met for the first time starts at 0, and the entry stays even when its distance is
      // 0. Distances of 0.02 and then 0.05 leave 0.05.
      double& largest =
          report.sides[face.before ? 0 : 1].faceDeviations[face.uid];
      largest = std::max(largest, face.deviation);
    }
  }
}

}  // namespace

// Needs a list of meshes for each part, in the same order, as meshes[i] is moved into the side of
// parts[i].
HtmlReport VerdictReport(Command command, const std::vector<StepPart>& parts,
                         std::vector<std::vector<FaceMesh>> meshes,
                         const Validation& verdict, const AuditTrail& audit) {
  HtmlReport report;
  report.audit = audit;
  report.title = CommandName(command);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Two parts a.step and b.step give the sides "before: a.step" and "after: b.step"; a single
    // part is titled by its source alone.
    const std::string side =
        parts.size() == 1 ? parts[i].source
                          : (i == 0 ? "before: " : "after: ") + parts[i].source;
    report.title += " " + parts[i].source;
    report.sides.push_back({side, parts[i], std::move(meshes[i]), {}});
  }
  AddFaceDeviations(verdict, report);
  report.verdict = verdict;
  return report;
}

std::string HtmlReportData(const HtmlReport& report) {
  // One colour for what fails on either side, far from the colours of both.
  std::vector<Rgb> used;
  for (const HtmlReport::Side& side : report.sides) {
    const std::vector<Rgb> own = OwnColoursOf(side.part);
    used.insert(used.end(), own.begin(), own.end());
  }
  const Rgb failure = FailureColourAvoiding(used);
  // With the failure colour itself counted as used, its distance to the nearest used colour is 0,
  // so the second call passes on to another candidate: where red marks failures, defects get a
  // different colour.
  used.push_back(failure);
  const Rgb defect = FailureColourAvoiding(used);
  Json sides = Json::array();
  for (std::size_t s = 0; s < report.sides.size(); ++s)
    sides.push_back(SideJson(report, s, failure, defect));
  const Json data = {
      {"title", report.title},
      {"verdict", report.verdict ? VerdictJson(*report.verdict, report.audit)
                                 : Json(nullptr)},
      {"failureColour", failure},
      {"defectColour", defect},
      {"sides", sides},
      {"audit", AuditJson(report.audit)}};
  return json::Dump(data);
}

std::string HtmlReportPage(const HtmlReport& report) {
  // Nothing but what the page holds may load: no host is ever asked.
  const char policy[] =
      "default-src 'none'; script-src 'unsafe-inline' blob:; style-src "
      "'unsafe-inline'; img-src data: blob:";
  // The JSON and text/plain blocks are inert: a browser keeps their text and runs only the module
  // script at the end. The title is escaped as HTML but the data is not, because entities are not
  // decoded inside a script element and would end up in the JSON.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta "
         "charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" "
         "content=\"" +
         std::string(policy) + "\">\n<title>" + HtmlEscaped(report.title) +
         "</title>\n<style>\n" + HtmlAssetText(HtmlAsset::Style) +
         "</style>\n</head>\n<body>\n"
         "<script type=\"application/json\" id=\"idcard-data\">" +
         ScriptSafe(HtmlReportData(report)) +
         "</script>\n<script type=\"text/plain\" id=\"three-module\">" +
         HtmlAssetText(HtmlAsset::ThreeModule) +
         "</script>\n<script type=\"text/plain\" id=\"orbit-controls\">" +
         HtmlAssetText(HtmlAsset::OrbitControls) +
         "</script>\n<script type=\"module\">\n" +
         HtmlAssetText(HtmlAsset::Viewer) + "</script>\n</body>\n</html>\n";
}

bool WriteHtmlReport(const std::filesystem::path& file,
                     const HtmlReport& report, std::string& error) {
  // The page is complete in memory before any writing starts.
  return WriteWholeFile(file, HtmlReportPage(report), error);
}

}  // namespace idcard
