/*
 * Cleans file text for output and maps units through two tables: the spellings NormalUnit gives
 * are the keys MillimetresPer looks up, so a unit added to one needs its row in the other.
 */
#include "part/FileText.h"

#include <cctype>
#include <map>

namespace idcard {

std::string CleanFileText(const std::string& utf8) {
  std::string clean;
  clean.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // UTF-8 spells the C1 controls as C2 followed by 80 to 9F. The pair becomes one space, so its
    // second byte is skipped; C2 A0 lies outside the range and is kept.
    const bool c1 = c == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (c < 0x20 || c == 0x7F) {
      clean += ' ';
    } else if (c1) {
      clean += ' ';
      ++i;
    } else {
      clean += static_cast<char>(c);
    }
  }
  return clean;
}

std::string NormalUnit(const std::string& unit) {
  static const std::map<std::string, std::string> kSpellings = {
      {"millimetre", "mm"}, {"millimeter", "mm"}, {"mm", "mm"},
      {"centimetre", "cm"}, {"centimeter", "cm"}, {"cm", "cm"},
      {"decimetre", "dm"},  {"decimeter", "dm"},  {"dm", "dm"},
      {"metre", "m"},       {"meter", "m"},       {"m", "m"},
      {"kilometre", "km"},  {"kilometer", "km"},  {"km", "km"},
      {"micrometre", "um"}, {"micrometer", "um"}, {"micron", "um"},
      {"um", "um"},         {"nanometre", "nm"},  {"nanometer", "nm"},
      {"nm", "nm"},         {"inch", "in"},       {"inches", "in"},
      {"in", "in"},         {"foot", "ft"},       {"feet", "ft"},
      {"ft", "ft"},         {"mil", "mil"},       {"thou", "mil"},
      {"yard", "yd"},       {"yd", "yd"},         {"mile", "mi"},
      {"mi", "mi"}};
  std::string lower;
  for (char c : unit) {
    // Spaces and dots are dropped wherever they stand: "In." becomes "in" and is found. The casts
    // keep bytes above 0x7F valid for the ctype calls.
    if (!std::isspace(static_cast<unsigned char>(c)) && c != '.')
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const auto found = kSpellings.find(lower);
  // An unknown unit is still raw file text, so it is cleaned too.
  return found != kSpellings.end() ? found->second : CleanFileText(lower);
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

double MillimetresPer(const std::string& unit) {
  static const std::map<std::string, double> kMillimetres = {
      {"mm", 1.0},   {"cm", 10.0},    {"dm", 100.0}, {"m", 1000.0},
      {"km", 1e6},   {"um", 1e-3},    {"nm", 1e-6},  {"in", 25.4},
      {"ft", 304.8}, {"mil", 0.0254}, {"yd", 914.4}, {"mi", 1609344.0}};
  const auto found = kMillimetres.find(unit);
  // The match is exact: "inch" gives 0 where "in" gives 25.4. Rule out 0 before dividing.
  return found != kMillimetres.end() ? found->second : 0.0;
}

}  // namespace idcard
