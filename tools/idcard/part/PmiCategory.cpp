/*
 * Sorts an element's kind into a category by how its text ends or starts, and gives each category
 * a fixed label.
 */
#include "part/PmiCategory.h"

namespace idcard {

PmiCategory PmiCategoryOf(const std::string& kind) {
  const auto endsWith = [&kind](const std::string& end) {
    return kind.size() >= end.size() &&
           kind.compare(kind.size() - end.size(), end.size(), end) == 0;
  };
  // Whatever matches neither an ending nor the DATUM prefix counts as a tolerance, an empty kind
  // too: "ANGULAR_SIZE" stops here, "FLATNESS_TOLERANCE" falls through to the last line.
  if (endsWith("_SIZE")) return PmiCategory::DimensionalSize;
  if (endsWith("_LOCATION")) return PmiCategory::DimensionalLocation;
  if (kind.rfind("DATUM", 0) == 0) return PmiCategory::Datum;
  return PmiCategory::GeometricTolerance;
}

const char* PmiCategoryName(PmiCategory category) {
  switch (category) {
    case PmiCategory::DimensionalSize:
      return "PMI dimensional sizes";
    case PmiCategory::DimensionalLocation:
      return "PMI dimensional locations";
    case PmiCategory::GeometricTolerance:
      return "PMI geometric tolerances";
    case PmiCategory::Datum:
      return "PMI datum features";
  }
  return "PMI";
}

}  // namespace idcard
