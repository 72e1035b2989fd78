#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTEXT_H_

#include <string>
#include <vector>

#include "judge/rows/Validation.h"
#include "print/AuditTrail.h"
#include "print/JsonText.h"

namespace idcard {

// The audit trail as each output spells it, and the lines of a verdict that
// state what was applied and what came of it.

// The text table's header: the tool, the date and the command line, then one
// line per input with its size and SHA-256, and one of the policy file where
// there is one.
std::vector<std::string> AuditLines(const AuditTrail& audit);

// The "audit" object of the JSON outputs: tool, date, arguments, tolerances
// (each kind judged by, with its warning and failure levels, their units and
// where they came from), the policy file (or null) and inputs.
Json AuditJson(const AuditTrail& audit);

// The levels applied, on one line: those of each kind a row was judged by,
// a distance's in mm.
std::string ToleranceLine(const AuditTrail& audit);

// The table's last line: the verdict and the counts behind it, and why
// where a rule (--strict, --require-properties) failed it.
std::string VerdictLine(const Validation& validation);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_AUDITTEXT_H_
