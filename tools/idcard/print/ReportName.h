#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_REPORTNAME_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_REPORTNAME_H_

#include <string>

namespace idcard {

// The name the part's reports are filed under: the product's name (UTF-8)
// with each character the library refuses in a report name, or that
// Windows-1252 cannot show, replaced by '_', and cut to a length every file
// system takes. A plain name is given back unchanged.
std::string ReportNameFor(const std::string& productName);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_REPORTNAME_H_
