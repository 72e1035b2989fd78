#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_HTMLOUTPUT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_HTMLOUTPUT_H_

#include <filesystem>

#include "print/HtmlReport.h"

namespace idcard {

// Writes the report to the file --html names, whole or absent: 0, or the
// exit status of the failure, told on standard error.
int WriteHtml(const std::filesystem::path& file, const HtmlReport& report);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_HTMLOUTPUT_H_
