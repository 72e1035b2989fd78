/*
 * Builds the batch's index page as one string of HTML; writing it to a file is the caller's part.
 * The jobs are sorted by how much they need a look and become table rows, under paragraphs on the
 * run, the counts and the quality failures. Text from the record and the results is escaped where
 * it enters the markup, so the finished cells and paragraphs are joined as they are and must not
 * be escaped again.
 */
#include "batch/BatchIndex.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <vector>

#include "batch/QualityCount.h"
#include "print/HtmlText.h"

namespace idcard {

namespace {

// Where a verdict stands in the list: what needs a look first.
int Rank(const std::string& verdict) {
  // The place in this list is the rank, from 0 for "error" to 3 for "pass with warnings". Any
  // other verdict, "pass" among them, gets 4 and goes last.
  const char* const first[] = {"error", "fail", "unchecked",
                               "pass with warnings"};
  const int ranked = static_cast<int>(std::size(first));
  for (int rank = 0; rank < ranked; ++rank) {
    if (verdict == first[rank]) return rank;
  }
  return ranked;
}

// A verdict as a class name: "pass with warnings" is "warnings".
std::string RowClass(const std::string& verdict) {
  // Spaces part class names, so the whole verdict would give the row three of them. The other
  // verdicts are used as they stand and must match the tr rules in the page's style.
  return verdict == "pass with warnings" ? "warnings" : verdict;
}

std::string Cell(const std::string& text) {
  return "<td>" + HtmlEscaped(text) + "</td>";
}

// A digest shortened, whole in its title; "none" for a file not read.
std::string Digest(const std::optional<FileDigest>& digest) {
  if (!digest) return "none";
  // The first 12 characters are shown; a shorter digest would be shown whole.
  return "<code title=\"" + HtmlEscaped(digest->sha256) + "\">" +
         HtmlEscaped(digest->sha256.substr(0, 12)) + "</code>";
}

// One cell for all the inputs' digests, in their order with a space between. Digest returns
// markup, so Cell, which would escape its tags, is not used here.
std::string Digests(const JobResult& r) {
  std::string cell;
  for (const std::optional<FileDigest>& digest : r.digests)
    cell += (cell.empty() ? "" : " ") + Digest(digest);
  return "<td>" + cell + "</td>";
}

// The tool, the dates, the manifest and the options the batch ran with.
std::string Stamp(const BatchRecord& record) {
  std::string dates = record.stamp.date;
  for (const std::string& date : record.resumed) dates += ", resumed " + date;
  // Plain text until the end, such as "a (shard 0/2) of DATE, b (shard 1/2) of DATE", then escaped
  // once as a whole. It stays empty for a batch that was not merged, and its part of the line is
  // left out.
  std::string merged;
  for (const BatchRecord::Merged& m : record.merged) {
    merged += (merged.empty() ? "" : ", ") + m.folder +
              (m.shard.empty() ? "" : " (shard " + m.shard + ")") + " of " +
              m.date;
  }
  return "<p>" + HtmlEscaped(record.stamp.tool) + ", " + HtmlEscaped(dates) +
         (merged.empty() ? "" : "; merged from " + HtmlEscaped(merged)) +
         "</p>\n<p>manifest " + HtmlEscaped(record.manifest) + ", " +
         std::to_string(record.manifestDigest.bytes) + " bytes, SHA-256 " +
         Digest(record.manifestDigest) +
         (record.ShardText().empty()
              ? ""
              : ", shard " + HtmlEscaped(record.ShardText())) +
         "</p>\n<p>options: <code>" + HtmlEscaped(record.OptionsText()) +
         "</code></p>\n";
}

std::string Row(const JobResult& r, bool linked) {
  const std::string row = std::to_string(r.row);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
  // The link is relative, so it works only while the page lies beside the jobs folder.
  const std::string report =
      linked ? "<a href=\"jobs/" + row + ".html\">report</a>" : "";
  // The why cell is empty for "pass" and "unchecked"; a pass with warnings still gives its reason.
  return "<tr class=\"" + HtmlEscaped(RowClass(r.verdict)) + "\"><td>" + row +
         "</td>" + Cell(r.InputsText()) + Digests(r) + Cell(r.verdict) +
         Cell(r.verdict == "pass" || r.verdict == "unchecked" ? ""
                                                              : r.Reason()) +
         Cell(seconds) + "<td>" + report + "</td></tr>\n";
}

// The quality failures counted apart, where a job had any.
std::string QualityParagraph(const std::vector<JobResult>& results) {
  // An empty line means there is nothing to count, and the page then has no paragraph for it.
  const std::string line = QualityLine(results);
  return line.empty() ? ""
                      : "<p class=\"quality\">" + HtmlEscaped(line) + "</p>\n";
}

}  // namespace

std::string BatchIndexPage(const BatchSummary& summary,
                           const BatchRecord& record,
                           const std::function<bool(int row)>& hasReport) {
  std::vector<JobResult> jobs = summary.Results();
  // The sort is stable, so jobs of equal rank keep the order the summary gave them. It works on
  // the page's own copy.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const JobResult& a, const JobResult& b) {
                     return Rank(a.verdict) < Rank(b.verdict);
                   });
  std::string rows;
  for (const JobResult& r : jobs) rows += Row(r, hasReport(r.row));
  // The policy blocks every load and allows inline style alone, which the style element below
  // needs. A script, image or outside style sheet added to the page would not work until the
  // policy names it.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta "
         "charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" "
         "content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
         "<title>idcard batch</title>\n<style>\n"
         "body { font: 14px sans-serif; margin: 2em; }\n"
         "table { border-collapse: collapse; }\n"
         "td, th { padding: 0.2em 0.8em; text-align: left; }\n"
         "tr.error td, tr.fail td { color: #b00; }\n"
         "tr.unchecked td { color: #875; }\n"
         "tr.warnings td { color: #8a5300; }\n"
         "</style>\n</head>\n<body>\n<h1>idcard batch</h1>\n" +
         Stamp(record) + "<p>" + HtmlEscaped(summary.CountsLine()) + "</p>\n" +
         QualityParagraph(summary.Results()) +
         "<table>\n<thead><tr><th>row</th><th>inputs</th>"
         "<th>SHA-256</th>"
         "<th>verdict</th><th>why</th><th>seconds</th><th></th></tr>"
         "</thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n</body>\n</html>\n";
}

}  // namespace idcard
