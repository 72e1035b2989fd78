/*
 * Formats the heading, the kinds and the closing counts line with one helper, Line, so that their
 * columns share the same widths.
 */
#include "print/PolicyTable.h"

#include <cstdio>

#include "print/Console.h"

namespace idcard {

namespace {

std::string Line(const std::string& kind, const std::string& warning,
                 const std::string& warningFrom, const std::string& failure,
                 const std::string& failureFrom) {
  char line[512];
  // A cell longer than its width pushes the rest of its line to the right, and snprintf cuts the
  // line at 511 characters.
  std::snprintf(line, sizeof line, "%-11s %-24s %-14s %-24s %s", kind.c_str(),
                warning.c_str(), warningFrom.c_str(), failure.c_str(),
                failureFrom.c_str());
  std::string text = line;
  // Drops the padding at the end: the counts line has an empty last cell and would otherwise end
  // in spaces.
  return text.erase(text.find_last_not_of(' ') + 1) + "\n";
}

}  // namespace

std::string PolicyTable(const Policy& policy) {
  std::string table =
      "policy file: " +
      (policy.file.empty() ? std::string("none") : Shown(policy.file)) + "\n";
  table += Line("kind", "warning over", "from", "failure over", "from");
  for (ToleranceKind kind : kToleranceKinds) {
    const ToleranceLevels& levels = policy[kind];
    table +=
        Line(ToleranceKindName(kind), levels.warning.Text(kind),
             PolicySourceName(levels.warning.source), levels.failure.Text(kind),
             PolicySourceName(levels.failure.source));
  }
  return table + Line("counts", "exact", "", "exact", "");
}

}  // namespace idcard
