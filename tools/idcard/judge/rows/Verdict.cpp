#include "judge/rows/Verdict.h"

#include <algorithm>

#include "judge/check/CheckPmi.h"

namespace idcard {

namespace {

using Word = Verdict::Word;

constexpr const char* kNames[] = {"pass", "pass with warnings", "unchecked",
                                  "fail"};

template <typename Test>
bool Any(const Validation& v, Test test) {
  return std::any_of(v.rows.begin(), v.rows.end(), test);
}

// A row of what the file embeds to be checked: not how it was read, nor
// whether it had geometry, nor its quality, nor what compare alone counts.
bool IsValidationProperty(Property property) {
  switch (property) {
    case Property::Volume:
    case Property::Area:
    case Property::Centroid:
    case Property::Children:
    case Property::NotionalCentroid:
    case Property::Pmi:
    case Property::Attribute:
      return true;
    default:
      return false;
  }
}

bool PropertyJudged(const Validation& v) {
  return Any(v, [](const ValidationRow& row) {
    return IsValidationProperty(row.property) &&
           row.result != RowResult::NotChecked && !row.NotRead();
  });
}

// What --require-properties finds missing, or empty: no property judged,
// or the file's PMI and attribute items, where it has them, none checked.
std::string PropertiesMissing(const Validation& v) {
  if (!PropertyJudged(v)) return "no validation property was judged";
  if (PmiAllNotChecked(v)) return "no PMI or attribute item was checked";
  return "";
}

}  // namespace

Verdict Verdict::Of(const Validation& v) {
  if (Any(v, [](const ValidationRow& r) { return r.Failed() && !r.NotRead(); }))
    return {Word::Fail, "a row is out of tolerance"};
  if (Any(v, [](const ValidationRow& r) { return r.NotRead(); }))
    return {Word::Fail, "a row was not read"};
  if (v.rules.requireProperties) {
    const std::string missing = PropertiesMissing(v);
    if (!missing.empty())
      return {Word::Fail, missing + ", which --require-properties asks for"};
  }
  if (!Any(v, [](const ValidationRow& r) { return r.Holds(); }))
    return {Word::Unchecked, "no row was judged"};
  if (v.WarningCount() == 0)
    return {Word::Pass, "every row judged is within its warning level"};
  if (v.rules.strict) return {Word::Fail, "a row warned, which --strict fails"};
  return {Word::PassWithWarnings, "a row warned, within its failure level"};
}

std::optional<Verdict> Verdict::Named(const std::string& word,
                                      const std::string& reason) {
  for (const Word each :
       {Word::Pass, Word::PassWithWarnings, Word::Unchecked, Word::Fail}) {
    if (word == kNames[static_cast<int>(each)]) return Verdict(each, reason);
  }
  return std::nullopt;
}

const char* Verdict::Name() const { return kNames[static_cast<int>(myWord)]; }

bool Verdict::Passed() const {
  return myWord == Word::Pass || myWord == Word::PassWithWarnings;
}

}  // namespace idcard
