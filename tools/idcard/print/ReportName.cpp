#include "print/ReportName.h"

#include <PyxIdCardModel/manager/PyxReportName.h>
#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <algorithm>

namespace idcard {

namespace {

// File systems take names of 255 bytes; the report adds "IdCard_" and
// ".txt", and Windows-1252 may take two bytes of UTF-8 for one.
constexpr std::size_t kMaxNameBytes = 200;

std::size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// True when the library files this one character (UTF-8) unchanged in a
// report name: it has a Windows-1252 byte, and that byte is allowed.
bool KeptInReportName(const std::string& character) {
  const QelUnicodeString text(character.c_str());
  const char* narrow = text.ConvertToChar();
  const bool shown = character == "?" || std::string(narrow) != "?";
  return shown && PyxIsPlainReportName(narrow);
}

}  // namespace

std::string ReportNameFor(const std::string& productName) {
  std::string name;
  for (std::size_t i = 0; i < productName.size();) {
    const std::size_t length =
        std::min(CodePointLength(static_cast<unsigned char>(productName[i])),
                 productName.size() - i);
    const std::string character = productName.substr(i, length);
    i += length;
    const std::string kept = KeptInReportName(character) ? character : "_";
    if (name.size() + kept.size() > kMaxNameBytes) break;
    name += kept;
  }
  return name;
}

}  // namespace idcard
