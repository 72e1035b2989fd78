#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMVALUE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMVALUE_H_

#include <array>
#include <optional>
#include <string>

#include "read/scan/StepUnit.h"

namespace idcard {

// What a representation item holds, as its record writes it: a number
// (with the measure type it is written as, and its unit: its own where it
// carries one, else its context's for that kind), a point or a text. An
// item whose value cannot be read says why, and holds no value.
struct ItemValue {
  long entity = 0;
  std::string type;  // its parts' types ("INTEGER_REPRESENTATION_ITEM")
  std::string name;
  std::optional<double> number;  // as written, in its unit
  std::string measure;           // "LENGTH_MEASURE", ...; empty: untyped
  std::optional<StepUnit> unit;
  std::optional<std::array<double, 3>> point;  // as written, in unit
  std::optional<std::string> text;
  std::string problem;  // why it holds no value the tool can read

  // A count: a number with no fraction, however it is written (3, 3.).
  std::optional<long> Count() const;
  // The number in the tool's unit of kind (mm, mm2, rad), by its unit;
  // none where it holds no number or no unit of that kind.
  std::optional<double> In(StepUnit::Kind kind) const;
  // The point in millimetres; none where it has none or no length unit.
  std::optional<std::array<double, 3>> PointInMillimetres() const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMVALUE_H_
