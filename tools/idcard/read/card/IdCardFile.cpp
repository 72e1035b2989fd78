/*
 * Reads an ID-card report back into a StepPart. ReadIdCardFile first splits the text into
 * elements, each a UID with a map of key and value pairs, and then turns each map into a
 * MeasuredElement. The part must be the first element, as it alone supplies the units, source,
 * counts and other part-wide values. PMI entries repeated under several elements are merged by
 * their id on the way and sorted at the end. IsIdCardFile is a separate, cheap test on the first
 * bytes.
 */
#include "read/card/IdCardFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "part/CardFormat.h"
#include "part/FileText.h"

namespace idcard {

namespace {

const char kBanner[] = "========================= IdCard_";
// 0xB0 is the degree sign in Windows-1252. Lines are compared with this before conversion, so it
// must stay a single raw byte and not UTF-8.
const char kElement[] = "Element n\xB0";

// Reports are Windows-1252; the tool's parts hold UTF-8.
std::string Utf8FromWindows1252(const std::string& text) {
  // 0x80 to 0x9F; the five bytes Windows-1252 leaves undefined keep their
  // C1 code points, as the library reads them.
  static const unsigned short kHigh[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string utf8;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Outside 0x80 to 0x9F a Windows-1252 byte equals its code point. Byte 0x80 maps to 0x20AC and
    // leaves as E2 82 AC; byte 0xB0 stays 0xB0 and leaves as C2 B0.
    const unsigned code =
        byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

using Pairs = std::map<std::string, std::string>;

// The fallback is for an absent key only. strtod stops at the first character that is not part of
// the number, so "12.5 mm" gives 12.5, and a value that starts with no number gives 0.
double NumberOr(const Pairs& pairs, const char* key, double otherwise) {
  const auto found = pairs.find(key);
  return found == pairs.end() ? otherwise
                              : std::strtod(found->second.c_str(), nullptr);
}

// The three numbers of a point or a colour; false when the key is absent.
template <typename T>
bool Triple(const Pairs& pairs, const char* key, std::array<T, 3>& out) {
  const auto found = pairs.find(key);
  if (found == pairs.end()) return false;
  std::istringstream in(found->second);
  // All three numbers are read here before out is touched, so a value with fewer than three
  // returns false and leaves the caller's default whole.
  std::array<double, 3> v = {0, 0, 0};
  if (!(in >> v[0] >> v[1] >> v[2])) return false;
  for (int i = 0; i < 3; ++i) out[i] = static_cast<T>(v[i]);
  return true;
}

// A Kind pair wins over the UID; a UID without a dash is compared whole. The loop relies on the
// kinds from ElemPart to ElemEdge having consecutive values.
TypeOfElement KindOf(const Pairs& pairs, const std::string& uid) {
  const auto found = pairs.find(card::kKind);
  const std::string name =
      found != pairs.end() ? found->second : uid.substr(0, uid.find('-'));
  for (int kind = ElemPart; kind <= ElemEdge; ++kind) {
    if (name == TypeOfElementName(static_cast<TypeOfElement>(kind)))
      return static_cast<TypeOfElement>(kind);
  }
  return ElemFace;  // counted, never matched as a solid or the part
}

MeasuredElement ElementOf(const std::string& uid, const Pairs& pairs) {
  MeasuredElement e;
  e.uid = uid;
  e.kind = KindOf(pairs, uid);
  const auto name = pairs.find(card::kName);
  // A name that merely repeats the UID counts as no name.
  e.name = name != pairs.end() && name->second != uid ? name->second : "";
  // Passing the field's own value as the fallback keeps its default when the card lacks the key.
  e.volume = NumberOr(pairs, card::kVolume, e.volume);
  e.area = NumberOr(pairs, card::kArea, e.area);
  e.length = NumberOr(pairs, card::kLength, e.length);
  Triple(pairs, card::kCentroid, e.centroid);
  Triple(pairs, card::kColour, e.color);
  // The embedded properties are optional, so the key is tested first: an absent one must stay
  // unset and not turn into 0.
  if (pairs.count(card::kFileVolume))
    e.embedded.volume = NumberOr(pairs, card::kFileVolume, 0.0);
  if (pairs.count(card::kFileArea))
    e.embedded.area = NumberOr(pairs, card::kFileArea, 0.0);
  std::array<double, 3> point;
  if (Triple(pairs, card::kFileCentroid, point)) e.embedded.centroid = point;
  return e;
}

// The PMI elements an element of the card lists, each "PMI-n" key with its
// kind and text: added to pmi, a face or an edge as one they apply to.
void AddPmi(PartPmi& pmi, const MeasuredElement& e, const Pairs& pairs) {
  const std::string prefix = card::kPmiPrefix;
  // The map is sorted, so the keys sharing the prefix are adjacent: start at the first and stop at
  // the first that differs.
  for (auto it = pairs.lower_bound(prefix);
       it != pairs.end() && it->first.rfind(prefix, 0) == 0; ++it) {
    auto found = std::find_if(
        pmi.elements.begin(), pmi.elements.end(),
        [&it](const PmiElement& known) { return known.id == it->first; });
    // The first element to list a PMI entry settles its kind and text; later ones only add their
    // UID.
    if (found == pmi.elements.end()) {
      PmiElement element;
      element.id = it->first;
      // The kind is the first word and the text the rest: "Datum A" gives kind "Datum" and text
      // "A". Without a space the whole value is the kind.
      const std::size_t space = it->second.find(' ');
      element.kind = it->second.substr(0, space);
      if (space != std::string::npos)
        element.text = it->second.substr(space + 1);
      found = pmi.elements.insert(pmi.elements.end(), element);
    }
    if (e.kind == ElemFace || e.kind == ElemEdge) found->uids.push_back(e.uid);
  }
}

// The card keeps the elements in their order, PMI-1 first.
void SortPmi(PartPmi& pmi) {
  // Compares the numbers after the prefix, because as strings "PMI-10" would come before "PMI-2".
  const auto number = [](const PmiElement& e) {
    return std::atoi(e.id.c_str() + std::strlen(card::kPmiPrefix));
  };
  std::sort(pmi.elements.begin(), pmi.elements.end(),
            [&number](const PmiElement& a, const PmiElement& b) {
              return number(a) < number(b);
            });
}

}  // namespace

bool IsIdCardFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The array is zeroed and one byte longer than what is read, so strstr finds a terminator even
  // when the file is short or cannot be opened.
  char start[64] = {};
  in.read(start, sizeof start - 1);
  return std::strstr(start, kBanner) != nullptr;
}

bool ReadIdCardFile(const std::string& path, StepPart& part,
                    std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::pair<std::string, Pairs>> elements;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The file is opened in binary mode, so the carriage return of a CRLF line end is still there.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t uid = line.find(": UID:");
    if (line.rfind(kElement, 0) == 0 && uid != std::string::npos) {
      // The UID starts after the six characters of ": UID:". Tabbed lines before the first such
      // header belong to no element and are dropped.
      elements.push_back(
          {CleanFileText(Utf8FromWindows1252(line.substr(uid + 6))), {}});
    } else if (!elements.empty() && line.size() > 1 && line[0] == '\t') {
      // Splitting at the first colon lets a value, such as a path, contain colons of its own.
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      // emplace keeps the first value when a key appears twice in one element.
      elements.back().second.emplace(
          Utf8FromWindows1252(line.substr(1, colon - 1)),
          CleanFileText(Utf8FromWindows1252(line.substr(colon + 1))));
    }
  }
  part = StepPart();
  for (const auto& [uid, pairs] : elements) {
    MeasuredElement e = ElementOf(uid, pairs);
    AddPmi(part.pmi, e, pairs);
    // Only a part that comes first gets past this. A later one is stored as an ordinary element,
    // so it cannot overwrite the part-wide values.
    if (e.kind != ElemPart || !part.elements.empty()) {
      part.elements.push_back(e);
      continue;
    }
    part.elements.insert(part.elements.begin(), e);
    part.rootName = e.name;
    part.units =
        NormalUnit(pairs.count(card::kUnits) ? pairs.at(card::kUnits) : "");
    part.source = pairs.count(card::kSource) ? pairs.at(card::kSource) : "";
    part.diagonal = NumberOr(pairs, card::kDiagonal, 0.0);
    part.precision = NumberOr(pairs, card::kPrecision, 0.0);
    if (pairs.count(card::kMissingFiles)) {
      std::istringstream names(pairs.at(card::kMissingFiles));
      // std::ws drops the blanks after each comma, so "a.stp, b.stp" gives "a.stp" and "b.stp".
      for (std::string name; std::getline(names >> std::ws, name, ',');)
        part.missingFiles.push_back(name);
    }
    part.readFailures =
        static_cast<int>(NumberOr(pairs, card::kReadWarnings, 0));
    part.pmi.annotations =
        static_cast<int>(NumberOr(pairs, card::kPmiAnnotations, 0));
    part.pmi.views = static_cast<int>(NumberOr(pairs, card::kPmiViews, 0));
    for (PmiCategory category : kPmiCategories) {
      // A category the card does not list is left alone, not set to 0.
      if (pairs.count(PmiCategoryName(category)))
        part.pmi.counted[category] =
            static_cast<int>(NumberOr(pairs, PmiCategoryName(category), 0));
    }
    if (pairs.count(card::kPmiNotRead))
      part.pmiFault = pairs.at(card::kPmiNotRead);
  }
  SortPmi(part.pmi);
  // An unreadable file ends here too, as it yields no elements. By now part has already been
  // overwritten, so on false its former content is gone.
  if (part.elements.empty() || part.elements.front().kind != ElemPart) {
    error = "an ID card without a part";
    return false;
  }
  return true;
}

}  // namespace idcard
