/*
 * Writes validations as JUnit XML and as CSV. For JUnit, AddJunitRoot comes first, then
 * AddJunitSuite or AddJunitErrorSuite for each result, and JunitText last, as it sums the suites'
 * counts into the root before it writes the document. Count attributes are created as zeros with
 * their element and given their values later. Both formats build on the same column titles, row
 * cells and detail lines, so they say the same of a row.
 */
#include "print/CiResults.h"

#include <sstream>

#include "judge/rows/Verdict.h"
#include "part/FileText.h"
#include "part/ReportSet.h"
#include "print/AuditText.h"
#include "print/Console.h"
#include "print/JsonText.h"
#include "print/ReadDetails.h"
#include "print/ValidationPrinter.h"

namespace idcard {

namespace {

// Text that XML 1.0 can hold: its lines without control characters, and
// valid UTF-8 (a byte that is not becomes U+FFFD, as in the JSON outputs).
std::string XmlText(const std::string& text) {
  // The text is cleaned line by line and joined again with newlines, so that the line breaks are
  // not lost with the control characters.
  std::string clean;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    clean += (clean.empty() ? "" : "\n") + CleanFileText(line);
  // getline does not tell whether the last line was ended, so a closing newline is put back here.
  if (!text.empty() && text.back() == '\n') clean += '\n';
  // The way through JSON and back is what replaces invalid bytes: the dump substitutes them and
  // the parse returns the plain string.
  return Json::parse(json::Dump(Json(clean))).get<std::string>();
}

void SetAttribute(pugi::xml_node node, const char* name,
                  const std::string& value) {
  // append_attribute adds without looking for one of the same name, so each name may be set only
  // once per node this way.
  node.append_attribute(name).set_value(XmlText(value).c_str());
}

void AddText(pugi::xml_node node, const char* name, const std::string& text) {
  node.append_child(name).text().set(XmlText(text).c_str());
}

void AddProperty(pugi::xml_node properties, const std::string& name,
                 const std::string& value) {
  pugi::xml_node property = properties.append_child("property");
  SetAttribute(property, "name", name);
  SetAttribute(property, "value", value);
}

// The lines beneath a row in the table: what a failing assembly row's
// components imply, the entities a read row names.
std::vector<std::string> DetailLines(const ValidationRow& row) {
  std::vector<std::string> lines = ReadLines(row);
  const std::string implied = ImpliedText(row);
  // What the components imply goes ahead of the read lines, and is left out when there is nothing
  // to say.
  if (!implied.empty()) lines.insert(lines.begin(), implied);
  return lines;
}

// What a test case says of its row: each column's title and cell, then
// the lines beneath it.
std::string CaseText(const ValidationRow& row, const Validation& v) {
  const std::vector<std::string> titles = ColumnTitles(v);
  const std::vector<std::string> cells = RowCells(row);
  std::string text;
  // Stops at the shorter of the two lists, so a title without a cell, or a cell without a title,
  // is left out.
  for (std::size_t i = 0; i < titles.size() && i < cells.size(); ++i)
    text += titles[i] + ": " + cells[i] + "\n";
  for (const std::string& line : DetailLines(row)) text += line + "\n";
  return text;
}

// Each case counts once in tests and at most once in the other three; a passed row or one with a
// warning counts in tests alone.
struct SuiteCounts {
  int tests = 0;
  int failures = 0;
  int errors = 0;
  int skipped = 0;
};

void SetCounts(pugi::xml_node node, const SuiteCounts& counts) {
  // Only changes attributes that exist: pugixml ignores set_value on a missing one, so the node
  // must come from AddSuite or AddJunitRoot.
  node.attribute("tests").set_value(counts.tests);
  node.attribute("failures").set_value(counts.failures);
  node.attribute("errors").set_value(counts.errors);
  node.attribute("skipped").set_value(counts.skipped);
}

pugi::xml_node AddSuite(pugi::xml_node root, const std::string& name) {
  pugi::xml_node suite = root.append_child("testsuite");
  SetAttribute(suite, "name", name);
  // Created before the counts are known, which also keeps them right after the name.
  for (const char* count : {"tests", "failures", "errors", "skipped"})
    suite.append_attribute(count).set_value(0);
  return suite;
}

pugi::xml_node AddCase(pugi::xml_node suite, const std::string& name,
                       const std::string& classname) {
  pugi::xml_node test = suite.append_child("testcase");
  SetAttribute(test, "name", name);
  SetAttribute(test, "classname", classname);
  return test;
}

// A row's test case, counted in counts.
void AddRowCase(pugi::xml_node suite, const std::string& suiteName,
                const ValidationRow& row, const Validation& v,
                SuiteCounts& counts) {
  const std::vector<std::string> cells = RowCells(row);
  pugi::xml_node test =
      AddCase(suite, row.element + " " + PropertyName(row.property), suiteName);
  ++counts.tests;
  // The last cell is the result column, and its text becomes the message.
  const std::string said = cells.back();
  // Tested before Failed, because a row not read may count as failed too and would then land among
  // the failures.
  if (row.result == RowResult::NotChecked || row.NotRead()) {
    ++counts.skipped;
    pugi::xml_node skipped = test.append_child("skipped");
    SetAttribute(skipped, "message", said);
  } else if (row.Failed()) {
    ++counts.failures;
    pugi::xml_node failure = test.append_child("failure");
    SetAttribute(failure, "message", said);
    SetAttribute(failure, "type", PropertyName(row.property));
    failure.text().set(XmlText(CaseText(row, v)).c_str());
  } else if (row.result == RowResult::Warning) {
    // A warning does not fail the case: JUnit has no such state, so it is told in the case's
    // output.
    AddText(test, "system-out", "warning\n" + CaseText(row, v));
  }
}

// The verdict's own case, where no row's says it: a fail that no row
// failed (a rule's, or rows not read, which are skipped), or an unchecked
// file, which is skipped whole.
void AddVerdictCase(pugi::xml_node suite, const std::string& suiteName,
                    const Verdict& verdict, SuiteCounts& counts) {
  // Relies on counts already holding every row. With 3 rows, one of them not read and none failed,
  // a failing verdict adds a fourth test and the suite's only failure.
  const bool ruled = verdict.Failed() && counts.failures == 0;
  const bool unchecked = verdict.Which() == Verdict::Word::Unchecked;
  if (!ruled && !unchecked) return;
  pugi::xml_node test = AddCase(suite, "verdict", suiteName);
  ++counts.tests;
  // Goes ahead of the failure below, so an unchecked file is skipped and not failed.
  if (unchecked) {
    ++counts.skipped;
    SetAttribute(test.append_child("skipped"), "message", verdict.Reason());
    return;
  }
  ++counts.failures;
  pugi::xml_node failure = test.append_child("failure");
  SetAttribute(failure, "message", verdict.Reason());
  SetAttribute(failure, "type", "verdict");
}

std::string CsvField(const std::string& field) {
  // A field is quoted only if it holds a comma, a quote or a line break; quotes inside are
  // doubled, so a "b", c becomes "a ""b"", c".
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines)
    joined += (joined.empty() ? "" : "; ") + line;
  return joined;
}

}  // namespace

pugi::xml_node AddJunitRoot(pugi::xml_document& document,
                            const std::string& name) {
  // The declaration must be the document's first node, so it is added before the root.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  pugi::xml_node root = document.append_child("testsuites");
  SetAttribute(root, "name", name);
  for (const char* count : {"tests", "failures", "errors", "skipped"})
    root.append_attribute(count).set_value(0);
  return root;
}

void AddJunitSuite(pugi::xml_node root, const std::string& name,
                   const Validation& v, const AuditTrail& audit) {
  pugi::xml_node suite = AddSuite(root, name);
  // In UTC, as the audit says, in the form JUnit gives it: with no zone.
  std::string date = audit.stamp.date;
  // A time ending in 12:30:00Z is written as 12:30:00; a date without the Z stays as it is.
  if (!date.empty() && date.back() == 'Z') date.pop_back();
  SetAttribute(suite, "timestamp", date);
  pugi::xml_node properties = suite.append_child("properties");
  const Verdict verdict = Verdict::Of(v);
  AddProperty(properties, "verdict", verdict.Name());
  AddProperty(properties, "tolerances", ToleranceLine(audit));
  // The properties share the name "audit", one for each line, in the order of the lines.
  for (const std::string& line : AuditLines(audit))
    AddProperty(properties, "audit", line);
  // Filled by the rows first, then by the verdict's case, which depends on the failures counted so
  // far, and only then written to the suite.
  SuiteCounts counts;
  for (const ValidationRow& row : v.rows)
    AddRowCase(suite, name, row, v, counts);
  AddVerdictCase(suite, name, verdict, counts);
  SetCounts(suite, counts);
  // The validation's notes come first, one to a line, and the verdict line closes them.
  std::string notes;
  for (const std::string& note : v.notes) notes += note + "\n";
  notes += VerdictLine(v) + "\n";
  AddText(suite, "system-out", notes);
}

// For a result with no validation to show: the suite holds a single case with the error as its
// message.
void AddJunitErrorSuite(pugi::xml_node root, const std::string& name,
                        const std::string& error) {
  pugi::xml_node suite = AddSuite(root, name);
  pugi::xml_node test = AddCase(suite, "verdict", name);
  pugi::xml_node failed = test.append_child("error");
  SetAttribute(failed, "message", error);
  // In the order of SuiteCounts: one test, no failure, one error, none skipped.
  SetCounts(suite, {1, 0, 1, 0});
}

std::string JunitText(pugi::xml_document& document) {
  pugi::xml_node root = document.child("testsuites");
  // The totals are summed afresh from the suites, so a second call, or one after further suites
  // were added, still gives the right sums.
  SuiteCounts all;
  for (pugi::xml_node suite : root.children("testsuite")) {
    all.tests += suite.attribute("tests").as_int();
    all.failures += suite.attribute("failures").as_int();
    all.errors += suite.attribute("errors").as_int();
    all.skipped += suite.attribute("skipped").as_int();
  }
  SetCounts(root, all);
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

int WriteCiFile(const std::filesystem::path& file, const std::string& text) {
  std::string error;
  // Fail reports the file with the cause, and its return value is passed on; 0 means the file was
  // written.
  if (!WriteWholeFile(file, text, error)) return Fail(file.string(), error);
  return 0;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i)
    line += (i > 0 ? "," : "") + CsvField(fields[i]);
  // Ends in "\r\n" on every platform, the line end usual for CSV.
  return line + "\r\n";
}

std::string CsvText(const Validation& v) {
  std::vector<std::string> titles = ColumnTitles(v);
  titles.push_back("details");
  std::string text = CsvLine(titles);
  for (const ValidationRow& row : v.rows) {
    std::vector<std::string> cells = RowCells(row);
    // Matches the extra "details" title, so that a row's details stand under it, joined into one
    // field.
    cells.push_back(Joined(DetailLines(row)));
    text += CsvLine(cells);
  }
  // The verdict last, in the result column, its reason in the details.
  const Verdict verdict = Verdict::Of(v);
  // As many empty fields as there are titles, so the line is as wide as the header. With 7 titles,
  // the verdict's name goes to index 5, the result, and its reason to index 6, the details.
  std::vector<std::string> last(titles.size());
  last[0] = "verdict";
  last[last.size() - 2] = verdict.Name();
  last.back() = verdict.Reason();
  return text + CsvLine(last);
}

}  // namespace idcard
