#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_

#include <cstdio>
#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "print/AuditTrail.h"

namespace idcard {

// The rows of a check or comparison, as a text table or as JSON. Both take
// their columns from one table, so that a column added there shows in both
// (and in the HTML report, which takes its cells from here too); each
// visits the rows' sides for its own spelling.

// The table opens with the audit trail and the tolerances in force and ends
// with one verdict line; the JSON carries the trail in its last member,
// "audit".
void PrintTable(std::FILE* out, const Validation& validation,
                const AuditTrail& audit);
void PrintJson(std::FILE* out, const Validation& validation,
               const AuditTrail& audit);

// The titles of the table's columns, and one row's cells, as the text table
// shows them.
std::vector<std::string> ColumnTitles(const Validation& validation);
std::vector<std::string> RowCells(const ValidationRow& row);

// The line under a failing row of an assembly: what the file's components
// imply, and whether the file agrees with itself; empty for other rows.
std::string ImpliedText(const ValidationRow& row);

// The line under the table that counts the rows not read; empty when every
// row was read.
std::string NotReadText(const Validation& validation);

// The kind's name as the count table shows it: "solids", "bodies", ...
std::string KindsName(TypeOfElement kind);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_
