#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_UNITREADING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_UNITREADING_H_

#include <optional>
#include <string>

#include "read/scan/RecordGraph.h"
#include "read/scan/StepUnit.h"

namespace idcard {

// The unit an entity declares: an SI unit with its prefix, a unit declared
// as a conversion of another ('INCH' as 25.4 mm), a derived unit (a length
// squared is an area), simple or complex. None, with why in why, where it
// declares no unit the tool can take to its own.
std::optional<StepUnit> ReadUnit(const RecordGraph& graph, long unit,
                                 std::string& why);

// The part of a record that writes a measure with its unit
// (MEASURE_WITH_UNIT, or a subtype such as LENGTH_MEASURE_WITH_UNIT written
// alone): its value and unit are its first two arguments. Null where it has
// none.
const Record::Part* MeasureWithUnit(const Record& record);

// The units a representation's context assigns to what it holds.
struct ContextUnits {
  std::optional<StepUnit> length;
  std::optional<StepUnit> angle;
  std::optional<StepUnit> area;    // declared, or the length's square
  std::optional<StepUnit> volume;  // declared, or the length's cube

  // The unit of a kind; none where the context declares none.
  const std::optional<StepUnit>& Of(StepUnit::Kind kind) const;
};

// The units the context of representation (its third argument) assigns.
ContextUnits UnitsOfRepresentation(const RecordGraph& graph,
                                   long representation);
// The units a representation context assigns.
ContextUnits UnitsOfContext(const RecordGraph& graph, long context);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_UNITREADING_H_
