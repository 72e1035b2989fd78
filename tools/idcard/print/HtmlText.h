#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_

#include <string>

// text as HTML shows it, in an element or an attribute's quotes: <, >, &
// and " escaped.
std::string HtmlEscaped(const std::string& text);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_HTMLTEXT_H_
