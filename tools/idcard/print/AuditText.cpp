#include "print/AuditText.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "print/Console.h"

namespace {

std::string Shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A word as a shell would need it to read it back as one.
std::string ShellWord(const std::string& word) {
  const bool plain =
      !word.empty() &&
      word.find_first_of(" \t'\"\\$`;&|<>()*?") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string CommandText(const AuditTrail& audit) {
  std::string text = "idcard";
  for (const std::string& word : audit.arguments) text += " " + ShellWord(word);
  return text;
}

std::string RowsText(int rows) {
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

Json OrNull(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

// Paths and arguments may hold anything: control characters are shown
// escaped, so that each stays on its line.
std::vector<std::string> AuditLines(const AuditTrail& audit) {
  std::vector<std::string> lines = {"audit: " + audit.stamp.tool + ", " +
                                    audit.stamp.date + ", " +
                                    Shown(CommandText(audit))};
  for (const AuditTrail::Input& input : audit.inputs) {
    lines.push_back("input: " + Shown(input.path) + ", " +
                    std::to_string(input.digest.bytes) + " bytes, SHA-256 " +
                    input.digest.sha256);
  }
  return lines;
}

Json AuditJson(const AuditTrail& audit) {
  Json inputs = Json::array();
  for (const AuditTrail::Input& input : audit.inputs) {
    inputs.push_back({{"path", input.path},
                      {"bytes", input.digest.bytes},
                      {"sha256", input.digest.sha256}});
  }
  return {{"tool", audit.stamp.tool},
          {"date", audit.stamp.date},
          {"arguments", audit.arguments},
          {"tolerances",
           {{"relative", OrNull(audit.relative)},
            {"centroid_mm", OrNull(audit.centroidMm)},
            {"shape_mm", OrNull(audit.shapeMm)}}},
          {"inputs", inputs}};
}

std::string ToleranceLine(const AuditTrail& audit) {
  std::string line = "relative tolerance " +
                     Shortest(audit.relative.value_or(0.0)) +
                     " (volume, area); ";
  line += audit.centroidMm
              ? "centroid tolerance " + Shortest(*audit.centroidMm) + " mm"
              : std::string("no centroid measured, so no centroid tolerance");
  if (audit.shapeMm)
    line += "; shape tolerance " + Shortest(*audit.shapeMm) + " mm";
  return line;
}

std::string VerdictLine(const Validation& v) {
  const std::string verdict =
      std::string("verdict: ") + v.Verdict() + " \u2014 ";
  if (v.rows.empty()) return verdict + "no row to judge, so no pass";
  const int rows = static_cast<int>(v.rows.size());
  const int notRead = v.NotReadCount();
  const int out = static_cast<int>(std::count_if(
      v.rows.begin(), v.rows.end(),
      [](const ValidationRow& row) { return row.Failed() && !row.NotRead(); }));
  const std::pair<int, const char*> counts[] = {
      {out, "out of tolerance"},
      {notRead, "not read"},
      {v.WarningCount(), "with a warning"},
      {v.NotCheckedCount(), "not checked"}};
  // The first count says of how many rows; the others follow it.
  std::string told;
  for (const auto& [count, what] : counts) {
    if (count == 0) continue;
    told += told.empty()
                ? std::to_string(count) + " of " + RowsText(rows) + " " + what
                : ", " + std::to_string(count) + " " + what;
  }
  return verdict +
         (told.empty() ? RowsText(rows) + ", all within tolerance" : told);
}
