#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIMEASURE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIMEASURE_H_

#include <optional>
#include <string>

#include "read/scan/ItemValue.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// One value of a PMI element, in the tool's unit of its kind (mm, rad), by
// the unit the value itself carries: converted once, so that a value and
// its bounds always agree.
struct PmiMeasure {
  double value = 0.0;
  StepUnit::Kind kind = StepUnit::Kind::Other;
  std::string unit;  // the file's unit where the tool has none of its kind

  // As the card says it: "0.127 mm", "30 deg".
  std::string Text() const;
  // Only the number, as the card says it: "0.127", "30".
  std::string Number() const;
};

// The measure an entity writes with its unit (a MEASURE_WITH_UNIT, one of
// its subtypes, or a complex measure item); none where it writes none, or
// none whose unit the tool reads.
std::optional<PmiMeasure> ReadPmiMeasure(const RecordGraph& graph, long entity);

// The measure a representation item holds; none where it holds no number.
std::optional<PmiMeasure> PmiMeasureOf(const ItemValue& item);

// Six significant digits: what the file states, without the noise a unit
// conversion adds.
std::string PmiNumber(double value);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIMEASURE_H_
