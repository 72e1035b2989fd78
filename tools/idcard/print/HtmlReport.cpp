#include "print/HtmlReport.h"

#include <algorithm>
#include <cstdio>

#include "part/ReportSet.h"
#include "print/CardPairs.h"
#include "print/FaceLook.h"
#include "print/FailureColour.h"
#include "print/HtmlAssets.h"
#include "print/HtmlText.h"
#include "print/JsonText.h"
#include "print/ValidationPrinter.h"

namespace {

using Strings = std::vector<std::string>;

// A JSON array of the items, each as item() spells it.
template <typename List, typename Spell>
std::string Array(const List& items, Spell item) {
  std::string text = "[";
  for (const auto& each : items)
    text += (text.size() > 1 ? "," : "") + item(each);
  return text + "]";
}

std::string StringArray(const Strings& texts) {
  return Array(texts, json::String);
}

std::string Colour(const std::array<int, 3>& c) {
  return Array(c, [](int v) { return std::to_string(v); });
}

// Coordinates to a micrometre and no further: the mesh is what makes a
// report large.
std::string Coordinate(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  std::string number = text;
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

std::string RowJson(const ValidationRow& row) {
  return "{\"cells\":" + StringArray(RowCells(row)) +
         ",\"ok\":" + (row.ok ? "true" : "false") +
         ",\"implied\":" + json::String(ImpliedText(row)) + ",\"uids\":[" +
         StringArray(row.expectedUids) + "," + StringArray(row.actualUids) +
         "]}";
}

std::string VerdictJson(const Validation& v) {
  // Failing rows first, each group in the table's order.
  std::vector<ValidationRow> rows = v.rows;
  std::stable_partition(rows.begin(), rows.end(),
                        [](const ValidationRow& r) { return !r.ok; });
  char tolerance[32];
  std::snprintf(tolerance, sizeof tolerance, "%.6g", v.centroidTolerance);
  return "{\"passed\":" + std::string(v.Passed() ? "true" : "false") +
         ",\"columns\":" + StringArray(ColumnTitles(v)) +
         ",\"notes\":" + StringArray(v.notes) +
         ",\"centroidTolerance\":" + json::String(tolerance) + ",\"counts\":" +
         Array(v.counts,
               [](const KindCount& c) {
                 return "[" + json::String(KindsName(c.kind)) + "," +
                        std::to_string(c.before) + "," +
                        std::to_string(c.after) + "]";
               }) +
         ",\"rows\":" + Array(rows, RowJson) + "}";
}

std::string ElementJson(const StepPart& part, const MeasuredElement& e) {
  return "{\"uid\":" + json::String(e.uid) +
         ",\"name\":" + json::String(e.name) +
         ",\"kind\":" + json::String(TypeOfElementName(e.kind)) +
         ",\"children\":" + StringArray(e.children) + ",\"pairs\":" +
         Array(CardPairsOf(part, e),
               [](const std::pair<std::string, std::string>& pair) {
                 return "[" + json::String(pair.first) + "," +
                        json::String(pair.second) + "]";
               }) +
         "}";
}

std::string FaceJson(const FaceMesh& mesh, const FaceLook& look) {
  return "{\"uid\":" + json::String(mesh.uid) + ",\"own\":" + Colour(look.own) +
         ",\"colour\":" + Colour(look.colour) +
         ",\"failing\":" + (look.failing ? "true" : "false") +
         ",\"deviation\":" +
         (look.deviation ? json::Number(*look.deviation) : "null") +
         ",\"positions\":" + Array(mesh.positions, Coordinate) +
         ",\"triangles\":" +
         Array(mesh.triangles,
               [](std::uint32_t i) { return std::to_string(i); }) +
         "}";
}

// The UIDs that the failing rows name on side s.
Strings FailingUids(const HtmlReport& report, std::size_t s) {
  Strings uids;
  if (!report.verdict) return uids;
  for (const ValidationRow& row : report.verdict->rows) {
    const Strings& side = s == 0 ? row.expectedUids : row.actualUids;
    if (!row.ok) uids.insert(uids.end(), side.begin(), side.end());
  }
  return uids;
}

std::string SideJson(const HtmlReport& report, std::size_t s,
                     const Rgb& failure) {
  const HtmlReport::Side& side = report.sides[s];
  const std::map<std::string, FaceLook> looks =
      FaceLooksOf(side.part, FailingUids(report, s), side.faceDeviations,
                  report.distanceTolerance, failure);
  std::string faces = "[";
  for (const FaceMesh& mesh : side.meshes) {
    const auto look = looks.find(mesh.uid);
    if (look == looks.end()) continue;
    faces += (faces.size() > 1 ? "," : "") + FaceJson(mesh, look->second);
  }
  faces += "]";
  std::string legend = "null";
  if (!side.faceDeviations.empty()) {
    double largest = report.distanceTolerance;
    for (const auto& entry : side.faceDeviations)
      largest = std::max(largest, entry.second);
    legend = "{\"tolerance\":" + json::Number(report.distanceTolerance) +
             ",\"largest\":" + json::Number(largest) + "}";
  }
  return "{\"title\":" + json::String(side.title) + ",\"elements\":" +
         Array(side.part.elements,
               [&](const MeasuredElement& e) {
                 return ElementJson(side.part, e);
               }) +
         ",\"faces\":" + faces + ",\"legend\":" + legend + "}";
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

HtmlReport CardReport(const StepPart& part, std::vector<FaceMesh> meshes) {
  HtmlReport report;
  report.title = "ID card of " + part.rootName + " (" + part.source + ")";
  report.sides.push_back({part.source, part, std::move(meshes), {}});
  return report;
}

namespace {

// Each face's largest distance to the other side where the comparison
// measured the shape: a face measured in several pairs keeps its largest.
void AddFaceDeviations(const Validation& verdict, HtmlReport& report) {
  if (!verdict.shapeTolerance || report.sides.size() != 2) return;
  report.distanceTolerance = *verdict.shapeTolerance;
  for (const ValidationRow& row : verdict.rows) {
    if (!row.shape) continue;
    for (const FaceDistance& face : row.shape->faces) {
      double& largest =
          report.sides[face.before ? 0 : 1].faceDeviations[face.uid];
      largest = std::max(largest, face.deviation);
    }
  }
}

}  // namespace

HtmlReport VerdictReport(const std::string& command,
                         const std::vector<StepPart>& parts,
                         std::vector<std::vector<FaceMesh>> meshes,
                         const Validation& verdict) {
  HtmlReport report;
  report.title = command;
  for (std::size_t i = 0; i < parts.size(); ++i) {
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
  std::string sides = "[";
  for (std::size_t s = 0; s < report.sides.size(); ++s)
    sides += (s > 0 ? "," : "") + SideJson(report, s, failure);
  return "{\"title\":" + json::String(report.title) + ",\"verdict\":" +
         (report.verdict ? VerdictJson(*report.verdict) : "null") +
         ",\"failureColour\":" + Colour(failure) + ",\"sides\":" + sides + "]}";
}

std::string HtmlReportPage(const HtmlReport& report) {
  // Nothing but what the page holds may load: no host is ever asked.
  const char policy[] =
      "default-src 'none'; script-src 'unsafe-inline' blob:; style-src "
      "'unsafe-inline'; img-src data: blob:";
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
  return WriteWholeFile(file, HtmlReportPage(report), error);
}
