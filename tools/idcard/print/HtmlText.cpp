/*
 * Escapes in a single pass over the input, so the ampersand that an escape adds is never itself
 * escaped again.
 */
#include "print/HtmlText.h"

namespace idcard {

std::string HtmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace idcard
