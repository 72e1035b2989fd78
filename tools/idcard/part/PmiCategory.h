#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMICATEGORY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMICATEGORY_H_

#include <string>

namespace idcard {

// The kinds a part's semantic PMI is counted by.
enum class PmiCategory {
  DimensionalSize,      // DIMENSIONAL_SIZE, ANGULAR_SIZE
  DimensionalLocation,  // DIMENSIONAL_LOCATION, ANGULAR_LOCATION
  GeometricTolerance,   // every ..._TOLERANCE
  Datum,                // DATUM_FEATURE, DATUM_TARGET
};

inline constexpr PmiCategory kPmiCategories[] = {
    PmiCategory::DimensionalSize, PmiCategory::DimensionalLocation,
    PmiCategory::GeometricTolerance, PmiCategory::Datum};

// Which category an element's kind counts in.
PmiCategory PmiCategoryOf(const std::string& kind);

// The category's count as the card and the rows name it: "PMI dimensional
// sizes", ...
const char* PmiCategoryName(PmiCategory category);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMICATEGORY_H_
