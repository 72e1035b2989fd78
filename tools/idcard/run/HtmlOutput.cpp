/*
 * Resolves the path, writes the report there, and tells a failure under the path as the user gave
 * it.
 */
#include "run/HtmlOutput.h"

#include <string>
#include <system_error>

#include "print/Console.h"

namespace idcard {

namespace fs = std::filesystem;

int WriteHtml(const fs::path& html, const HtmlReport& report) {
  const std::string shown = html.string();
  // With an error code, absolute reports failure without throwing.
  std::error_code code;
  const fs::path file = fs::absolute(html, code);
  if (code) return Fail(shown, "cannot use the path: " + code.message());
  std::string error;
  if (!WriteHtmlReport(file, report, error)) return Fail(shown, error);
  return 0;
}

}  // namespace idcard
