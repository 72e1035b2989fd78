#include "run/CardClash.h"

#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <fstream>

#include "part/CardFormat.h"

namespace idcard {

namespace {

// The value of key on the card's first element, the part's; empty when it
// has none.
std::string PartValue(const std::filesystem::path& card, const char* key) {
  std::ifstream in(card, std::ios::binary);
  const std::string wanted = "\t" + std::string(key) + ":";
  int elements = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Element ", 0) == 0 && ++elements > 1) break;
    if (line.rfind(wanted, 0) == 0) return line.substr(wanted.size());
  }
  return "";
}

}  // namespace

std::string OtherSourceOf(const std::filesystem::path& card,
                          const StepPart& part, const AuditTrail& audit) {
  std::error_code code;
  if (!std::filesystem::exists(card, code)) return "";
  const std::string digest = PartValue(card, card::kSourceSha256);
  if (!audit.inputs.empty() && digest == audit.inputs.front().digest.sha256)
    return "";
  // The card holds its text as the library writes it. What names no source
  // is no card of the tool's, and is replaced as before.
  const std::string source = PartValue(card, card::kSource);
  const QelUnicodeString own(part.source.c_str());
  return source == own.ConvertToChar() ? "" : source;
}

}  // namespace idcard
