/*
 * Spells an audit trail as text lines and as a JSON object, and sums up a validation in one
 * verdict line. AuditLines, AuditJson and ToleranceLine read only the trail, VerdictLine only the
 * Validation. The tolerances come from the trail's applied levels, so these must be filled in
 * before ToleranceLine or AuditJson is called, or the output shows none. The text lines pass paths
 * and the command line through Shown, while the JSON takes them unchanged.
 */
#include "print/AuditText.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "judge/rows/Verdict.h"
#include "print/Console.h"

namespace idcard {

namespace {

// Six significant digits without trailing zeros: 0.1234567 becomes 0.123457. The buffer has room
// to spare, as a long case such as -1.23457e-308 takes 13 characters.
std::string Shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// A word as a shell would need it to read it back as one.
std::string ShellWord(const std::string& word) {
  // An empty word is not plain: without quotes it would vanish from the command line.
  const bool plain =
      !word.empty() &&
      word.find_first_of(" \t'\"\\$`;&|<>()*?") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  // Within single quotes only the quote itself needs care: it closes the string, adds an escaped
  // quote and opens the string again, so it's becomes 'it'\''s'.
  for (char c : word)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The tool's name is put first because the arguments start after it.
std::string CommandText(const AuditTrail& audit) {
  std::string text = "idcard";
  for (const std::string& word : audit.arguments) text += " " + ShellWord(word);
  return text;
}

std::string RowsText(int rows) {
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// The kind decides the unit only for an absolute bound; a relative one is marked "relative"
// whatever its kind.
Json BoundJson(ToleranceKind kind, const ToleranceBound& bound) {
  return {{"value", bound.value},
          {"unit", bound.absolute ? AbsoluteUnit(kind) : "relative"},
          {"from", PolicySourceName(bound.source)}};
}

Json TolerancesJson(const AuditTrail& audit) {
  // Starts as an object so that a trail with no applied levels gives {} and not null.
  Json tolerances = Json::object();
  for (const AuditTrail::Applied& a : audit.applied) {
    tolerances[ToleranceKindName(a.kind)] = {
        {"warning", BoundJson(a.kind, a.levels.warning)},
        {"failure", BoundJson(a.kind, a.levels.failure)}};
  }
  return tolerances;
}

// "volume 0.0001 / 0.001", "centroid 0.0052 / 0.026 mm": the unit once
// where both levels have it.
std::string AppliedText(const AuditTrail::Applied& a) {
  const ToleranceBound& warning = a.levels.warning;
  const ToleranceBound& failure = a.levels.failure;
  const std::string name = ToleranceKindName(a.kind);
  // Levels of which one or both are relative fall through to the last line, where each is spelled
  // by its own Text.
  if (warning.absolute && failure.absolute) {
    return name + " " + Shortest(warning.value) + " / " +
           Shortest(failure.value) + " " + AbsoluteUnit(a.kind);
  }
  return name + " " + warning.Text(a.kind) + " / " + failure.Text(a.kind);
}

}  // namespace

// Paths and arguments may hold anything: control characters are shown
// escaped, so that each stays on its line.
std::vector<std::string> AuditLines(const AuditTrail& audit) {
  // The stamp and the command make up the first line, and the file lines follow it in order: each
  // input, straight after it its part files, and the policy last.
  std::vector<std::string> lines = {"audit: " + audit.stamp.tool + ", " +
                                    audit.stamp.date + ", " +
                                    Shown(CommandText(audit))};
  const auto line = [&lines](const char* what, const AuditTrail::Input& file) {
    lines.push_back(what + Shown(file.path) + ", " +
                    std::to_string(file.digest.bytes) + " bytes, SHA-256 " +
                    file.digest.sha256);
  };
  for (const AuditTrail::Input& input : audit.inputs) {
    line("input: ", input);
    for (const AuditTrail::Input& part : input.partFiles)
      line("part file: ", part);
  }
  if (audit.policy) line("policy: ", *audit.policy);
  return lines;
}

Json AuditJson(const AuditTrail& audit) {
  const auto json = [](const AuditTrail::Input& file) -> Json {
    return {{"path", file.path},
            {"bytes", file.digest.bytes},
            {"sha256", file.digest.sha256}};
  };
  Json inputs = Json::array();
  for (const AuditTrail::Input& input : audit.inputs) {
    // An array from the start, so that an input without part files still gets an empty list.
    Json parts = Json::array();
    for (const AuditTrail::Input& part : input.partFiles)
      parts.push_back(json(part));
    inputs.push_back(json(input));
    // back() is the input just added, so this must come after the push_back.
    inputs.back()["part_files"] = parts;
  }
  return {{"tool", audit.stamp.tool},
          {"date", audit.stamp.date},
          {"arguments", audit.arguments},
          {"tolerances", TolerancesJson(audit)},
          {"policy", audit.policy ? json(*audit.policy) : Json(nullptr)},
          {"inputs", inputs}};
}

std::string ToleranceLine(const AuditTrail& audit) {
  if (audit.applied.empty())
    return "tolerances: none, as no measure was judged";
  std::string line = "tolerances, warning / failure: ";
  // The separator goes before each entry but the first, so the line does not end in a comma.
  for (std::size_t i = 0; i < audit.applied.size(); ++i)
    line += (i == 0 ? "" : ", ") + AppliedText(audit.applied[i]);
  return line;
}

// Names the verdict, then the counts that are not zero. With 5 rows, 2 out of tolerance and 1 with
// a warning, it says "2 of 5 rows out of tolerance, 1 with a warning" after the verdict's name.
std::string VerdictLine(const Validation& v) {
  const Verdict verdict = Verdict::Of(v);
  const std::string said =
      std::string("verdict: ") + verdict.Name() + " \u2014 ";
  // Without rows there are no counts to give: a failed verdict gives its reason, any other the
  // fixed text.
  if (v.rows.empty()) {
    return said + (verdict.Failed() ? verdict.Reason()
                                    : "no row to judge, so no pass");
  }
  const int rows = static_cast<int>(v.rows.size());
  const int notRead = v.NotReadCount();
  // Rows not read have a count of their own below, so they are left out here, or one row could be
  // told twice.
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
  // A fail no row explains is a rule's: its reason says which.
  const std::string rule = verdict.Failed() && out == 0 && notRead == 0
                               ? "; " + verdict.Reason()
                               : "";
  return said +
         (told.empty() ? RowsText(rows) + ", all within tolerance" : told) +
         rule;
}

}  // namespace idcard
