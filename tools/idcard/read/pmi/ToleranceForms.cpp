/*
 * Finds a tolerance type's attributes in a record, whichever way the record is written. A record
 * of several parts is asked for the type's own part. A record of one part lists inherited
 * attributes before its own, so a table of supertypes and attribute counts gives the position
 * where each type's share starts. The same table answers whether a name is a tolerance type and
 * whether one type descends from another.
 */
#include "read/pmi/ToleranceForms.h"

#include <map>
#include <optional>

namespace idcard {

namespace {

struct TypeAttributes {
  const char* supertype;  // empty for the root
  std::size_t own;        // how many attributes it adds
};

const char* const kRoot = "GEOMETRIC_TOLERANCE";
const char* const kWithDatums = "GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE";
const char* const kWithUnit = "GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT";
const char* const kWithAreaUnit = "GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT";
const char* const kWithModifiers = "GEOMETRIC_TOLERANCE_WITH_MODIFIERS";
const char* const kWithMaximum = "GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE";
const char* const kModified = "MODIFIED_GEOMETRIC_TOLERANCE";
const char* const kUnequal = "UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE";

// A supertype has to be a key here too, or the walk in OwnOffset ends early and offsets come out
// short. The root's empty supertype is no key, which is what ends the walk. Counts leave out
// inherited attributes.
const std::map<std::string, TypeAttributes>& Types() {
  static const std::map<std::string, TypeAttributes> types = {
      {kRoot, {"", 4}},  // name, description, magnitude, aspect
      {kWithDatums, {kRoot, 1}},
      {kWithUnit, {kRoot, 1}},          // unit size
      {kWithAreaUnit, {kWithUnit, 2}},  // area type, second unit size
      {kWithModifiers, {kRoot, 1}},
      {kWithMaximum, {kWithModifiers, 1}},  // maximum upper tolerance
      {kModified, {kRoot, 1}},
      {kUnequal, {kRoot, 1}},  // displacement
      {"CYLINDRICITY_TOLERANCE", {kRoot, 0}},
      {"FLATNESS_TOLERANCE", {kRoot, 0}},
      {"LINE_PROFILE_TOLERANCE", {kRoot, 0}},
      {"POSITION_TOLERANCE", {kRoot, 0}},
      {"ROUNDNESS_TOLERANCE", {kRoot, 0}},
      {"STRAIGHTNESS_TOLERANCE", {kRoot, 0}},
      {"SURFACE_PROFILE_TOLERANCE", {kRoot, 0}},
      {"ANGULARITY_TOLERANCE", {kWithDatums, 0}},
      {"CIRCULAR_RUNOUT_TOLERANCE", {kWithDatums, 0}},
      {"COAXIALITY_TOLERANCE", {kWithDatums, 0}},
      {"CONCENTRICITY_TOLERANCE", {kWithDatums, 0}},
      {"PARALLELISM_TOLERANCE", {kWithDatums, 0}},
      {"PERPENDICULARITY_TOLERANCE", {kWithDatums, 0}},
      {"SYMMETRY_TOLERANCE", {kWithDatums, 0}},
      {"TOTAL_RUNOUT_TOLERANCE", {kWithDatums, 0}},
  };
  return types;
}

// Where type's own attributes start in a simple record of written, a
// subtype of it or itself; none where written is not.
std::optional<std::size_t> OwnOffset(const std::string& written,
                                     const std::string& type) {
  const auto& types = Types();
  bool reached = false;  // type, on the way up from written
  std::size_t offset = 0;
  for (auto at = types.find(written); at != types.end();
       at = types.find(at->second.supertype)) {
    // The sum comes before the test, so type's own count is left out and only its ancestors' are
    // added. For ANGULARITY_TOLERANCE asked about kWithDatums, only the root's 4 is added, so the
    // offset is 4; asked about kRoot it is 0.
    if (reached) offset += at->second.own;
    reached = reached || at->first == type;
  }
  return reached ? std::optional<std::size_t>(offset) : std::nullopt;
}

}  // namespace

bool IsToleranceType(const std::string& type) {
  return Types().count(type) > 0;
}

// Types that say how a tolerance is modified but not which kind it is. ReadPmiRecords passes them
// as kindless, and an element with no more specific type gets GEOMETRIC_TOLERANCE, which is why
// kRoot is not listed.
const std::vector<std::string>& KindlessToleranceTypes() {
  static const std::vector<std::string> kindless = {
      kWithDatums,  kWithUnit, kWithAreaUnit, kWithModifiers,
      kWithMaximum, kModified, kUnequal};
  return kindless;
}

// A simple POSITION_TOLERANCE counts as a GEOMETRIC_TOLERANCE through the table. With several
// parts, only the record's own types are tested. An offset of 0 still counts as found, since the
// optional is tested and not its value.
bool IsOfToleranceType(const Record& record, const std::string& type) {
  return record.Is(type) ||
         (record.parts.size() == 1 && OwnOffset(record.parts[0].type, type));
}

// The index counts from type's own first attribute, not from the start of the record. The result
// is null if a simple record's type does not descend from type, or if the record has too few
// arguments.
const RecordValue* OwnAttribute(const Record& record, const std::string& type,
                                std::size_t index) {
  if (record.parts.size() != 1) return record.Argument(type, index);
  const Record::Part& part = record.parts.front();
  const std::optional<std::size_t> offset = OwnOffset(part.type, type);
  if (!offset) return nullptr;
  // In a simple GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT, its own index 1 is argument 4 + 1 + 1
  // = 6, while index 0 of kWithUnit is argument 4.
  const std::size_t at = *offset + index;
  return at < part.arguments.size() ? &part.arguments[at] : nullptr;
}

}  // namespace idcard
