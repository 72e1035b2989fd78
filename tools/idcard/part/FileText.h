#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILETEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILETEXT_H_

#include <string>
#include <vector>

namespace idcard {

// Text taken from a STEP file is data: it must not shape the reports.

// utf8 with every control character (C0, DEL and C1) replaced by a space, so
// that a name can never start a line of its own in a report.
std::string CleanFileText(const std::string& utf8);

// The file's length unit in the one spelling every output uses ("mm", "in",
// "m", "cm", "ft", ...), whatever spelling the file or the reader gives it;
// a unit it does not know is given in lower case.
std::string NormalUnit(const std::string& unit);

// How many millimetres one of the unit is, for a unit in NormalUnit's
// spelling; 0 for a unit it does not know.
double MillimetresPer(const std::string& unit);

// names with ", " between them.
std::string JoinedNames(const std::vector<std::string>& names);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILETEXT_H_
