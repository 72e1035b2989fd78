/*
 * Writes the tool's messages and standalone texts. Tell passes both the file name and the text
 * through Shown, so a newline in a name cannot split a message, and Fail adds the exit code.
 * PrintAlone prints its text unescaped.
 */
#include "print/Console.h"

#include <cstdio>

namespace idcard {

std::string Shown(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // UTF-8 writes U+0080 to U+009F as C2 and a second byte: C2 9B becomes \x9b, and ++i below
    // consumes that second byte.
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7F || c1) {
      const unsigned code =
          c1 ? static_cast<unsigned char>(text[++i]) : static_cast<unsigned>(c);
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", code);
      shown += escape;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

void Tell(const std::string& file, const std::string& text) {
  std::fprintf(stderr, "idcard: %s: %s\n", Shown(file).c_str(),
               Shown(text).c_str());
}

int Fail(const std::string& file, const std::string& cause) {
  Tell(file, cause);
  return 2;
}

bool StandardOutputWritten() {
  // The flush comes first, since buffered text may fail only then; ferror catches earlier
  // failures.
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

int PrintAlone(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return StandardOutputWritten() ? 0
                                 : Fail("standard output", "cannot be written");
}

}  // namespace idcard
