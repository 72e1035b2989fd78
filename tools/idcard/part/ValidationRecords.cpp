#include "part/ValidationRecords.h"

#include <algorithm>
#include <set>
#include <string>

namespace idcard {

namespace {

// Every kind a file embeds, stamp's own and those it does not write.
bool IsValidationProperty(const StepRecord& record) {
  static const std::set<std::string> kKinds = {
      "geometric validation property", "assembly validation property",
      "pmi validation property", "attribute validation property"};
  return record.type == "PROPERTY_DEFINITION" &&
         kKinds.count(record.firstText) > 0;
}

// PROPERTY_DEFINITION_REPRESENTATION(#property, #representation).
bool Links(const StepRecord& record, const std::set<long>& properties) {
  return record.type == "PROPERTY_DEFINITION_REPRESENTATION" &&
         record.refs.size() == 2 && properties.count(record.refs[0]) > 0;
}

// Whether a record not taken out uses the record number.
bool UsedElsewhere(const StepRecords& records, long number,
                   const std::set<long>& taken) {
  for (const StepRecord& record : records.Records()) {
    if (taken.count(record.number) > 0) continue;
    if (std::find(record.refs.begin(), record.refs.end(), number) !=
        record.refs.end())
      return true;
  }
  return false;
}

}  // namespace

std::vector<long> ValidationRecords(const StepRecords& records) {
  std::set<long> properties;
  for (const StepRecord& record : records.Records())
    if (IsValidationProperty(record)) properties.insert(record.number);
  if (properties.empty()) return {};
  std::set<long> taken = properties;
  std::set<long> representations;
  for (const StepRecord& record : records.Records()) {
    if (!Links(record, properties)) continue;
    taken.insert(record.number);
    representations.insert(record.refs[1]);
  }
  // A representation's items: every reference but the last, its context.
  std::set<long> parts = representations;
  for (const StepRecord& record : records.Records()) {
    if (representations.count(record.number) == 0 || record.refs.empty())
      continue;
    parts.insert(record.refs.begin(), record.refs.end() - 1);
  }
  taken.insert(parts.begin(), parts.end());
  // What another record uses stays, until nothing more does.
  for (bool kept = true; kept;) {
    kept = false;
    for (const long part : parts) {
      if (taken.count(part) == 0 || !UsedElsewhere(records, part, taken))
        continue;
      taken.erase(part);
      kept = true;
    }
  }
  return std::vector<long>(taken.begin(), taken.end());
}

}  // namespace idcard
