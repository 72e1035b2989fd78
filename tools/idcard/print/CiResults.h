#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CIRESULTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CIRESULTS_H_

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "print/AuditTrail.h"

namespace idcard {

// The rows of a check or comparison as a CI server reads them: JUnit XML,
// and CSV. Both take their cells from the text table's columns.

// A JUnit document's root, <testsuites>, named.
pugi::xml_node AddJunitRoot(pugi::xml_document& document,
                            const std::string& name);

// One <testsuite> under root for a check or compare: a <testcase> per row,
// named by its element and property. A failing row holds a <failure>, a
// row not read or not checked is <skipped>, a warning passes with what it
// says in its <system-out>; each says the row's cells. A case "verdict"
// follows where the rows do not carry it: a <failure> for a fail that no
// row failed (--strict, --require-properties, rows not read), <skipped>
// for an unchecked file. The suite's properties hold the verdict, the
// tolerances and the audit trail, its <system-out> the notes.
void AddJunitSuite(pugi::xml_node root, const std::string& name,
                   const Validation& validation, const AuditTrail& audit);

// A suite of one <testcase> in <error>: a job that gave no verdict.
void AddJunitErrorSuite(pugi::xml_node root, const std::string& name,
                        const std::string& error);

// The document as text, its root's counts summed from its suites.
std::string JunitText(pugi::xml_document& document);

// The rows as CSV (RFC 4180, lines ended CRLF): the table's titles and
// then each row's cells, with the lines the table shows beneath a row in
// a last column, "details"; last a record "verdict" with the verdict as
// its result and its reason as its details.
std::string CsvText(const Validation& validation);

// Writes text to file, whole or absent: 0, or the exit status of the
// failure, told.
int WriteCiFile(const std::filesystem::path& file, const std::string& text);

// One CSV line of fields, each quoted where it must be, ended CRLF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_CIRESULTS_H_
