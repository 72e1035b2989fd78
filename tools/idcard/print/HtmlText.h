#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_

#include <string>

namespace idcard {

// text as HTML shows it, in an element or an attribute's quotes: <, >, &
// and " escaped.
std::string HtmlEscaped(const std::string& text);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_
