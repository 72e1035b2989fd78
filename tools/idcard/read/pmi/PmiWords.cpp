/*
 * Words modifiers and measure qualifiers for the card. A modifier is a plain string mapping. For a
 * measure item, qualifier references are gathered first from its own record and then from the
 * records that use it, and each is worded on its own. Both sources feed one list, so a text given
 * by both appears once, at its first place.
 */
#include "read/pmi/PmiWords.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace idcard {

namespace {

// One qualifier, as the card says it; empty for one the tool does not say.
std::string Qualifier(const RecordGraph& graph, long number) {
  const std::optional<Record> record = graph.Find(number);
  if (!record) return "";
  if (record->Is("VALUE_FORMAT_TYPE_QUALIFIER"))
    return record->Text("VALUE_FORMAT_TYPE_QUALIFIER", 0);
  if (record->Is("TYPE_QUALIFIER")) return record->Text("TYPE_QUALIFIER", 0);
  const RecordValue* precision = record->Argument("PRECISION_QUALIFIER", 0);
  // The number is cut to a whole one, so 3.0 reads "precision 3"; anything but a number gives no
  // text, and AddQualifiers leaves it out.
  if (precision && precision->IsNumber())
    return "precision " + std::to_string(static_cast<long>(precision->number));
  return "";
}

void AddQualifiers(const RecordGraph& graph, const RecordValue* list,
                   std::vector<std::string>& to) {
  if (list == nullptr) return;
  for (const long number : list->References()) {
    const std::string text = Qualifier(graph, number);
    // Texts are compared, not record numbers: two records that both say "MAXIMUM" give one entry.
    if (!text.empty() && std::find(to.begin(), to.end(), text) == to.end())
      to.push_back(text);
  }
}

}  // namespace

std::string PmiModifierWords(const std::string& enumeration) {
  static const std::map<std::string, std::string> kShort = {
      {"MAXIMUM_MATERIAL_REQUIREMENT", "MMC"},
      {"LEAST_MATERIAL_REQUIREMENT", "LMC"},
      {"REGARDLESS_OF_FEATURE", "RFS"},
  };
  const auto found = kShort.find(enumeration);
  if (found != kShort.end()) return found->second;
  std::string words = enumeration;
  for (char& c : words) {
    // FREE_STATE becomes "free state". The unsigned char cast is needed because tolower is
    // undefined for negative values.
    c = c == '_'
            ? ' '
            : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return words;
}

std::string PmiQualifiers(const RecordGraph& graph, long item) {
  std::vector<std::string> qualifiers;
  const std::optional<Record> record = graph.Find(item);
  if (record)
    AddQualifiers(graph, record->Argument("QUALIFIED_REPRESENTATION_ITEM", 0),
                  qualifiers);
  for (const long user : graph.Users(item)) {
    const std::optional<Record> qualification = graph.Find(user);
    const RecordValue* measure =
        qualification ? qualification->Argument("MEASURE_QUALIFICATION", 2)
                      : nullptr;
    // A user may refer to the item in another place, so argument 2 must be this very item. A
    // non-null measure also means qualification holds a record, which the next call relies on.
    if (measure && measure->kind == RecordValue::Kind::Reference &&
        measure->reference == item)
      AddQualifiers(graph, qualification->Argument("MEASURE_QUALIFICATION", 3),
                    qualifiers);
  }
  std::string text;
  for (const std::string& q : qualifiers)
    text += (text.empty() ? "" : ", ") + q;
  return text;
}

}  // namespace idcard
