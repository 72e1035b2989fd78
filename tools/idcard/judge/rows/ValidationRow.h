#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATIONROW_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATIONROW_H_

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "judge/compare/SolidPlacement.h"
#include "judge/policy/ToleranceKind.h"
#include "judge/rows/Property.h"
#include "judge/rows/RowResult.h"
#include "judge/rows/RowSide.h"
#include "measure/distance/ShapeDistance.h"

namespace idcard {

// One compared property of one element: what each side holds, and how far
// apart they are where that is a number (relative for volume and area, a
// distance for points and shapes, a difference for counts and the scale).
// RowMaker makes them.
struct ValidationRow {
  std::string element;  // UID, and name where there is one
  Property property = Property::Volume;
  // A PMI or attribute item's name as the file gives it ("number of
  // views"), which rows show for the property; empty for the others.
  std::string item;
  RowSide expected = side::None();
  RowSide actual = side::None();
  std::optional<double> deviation;
  // The kind whose levels judged the deviation; none for a count and for a
  // row that fails whatever the levels.
  std::optional<ToleranceKind> kind;
  RowResult result = RowResult::Pass;
  // Where a check row of an assembly fails: what the file's own properties
  // of its components imply, and whether the file's value departs from that
  // by more than the tolerance (the file contradicts itself).
  std::optional<RowSide> implied;
  bool contradicts = false;
  // The elements the row is about, by UID, on each side (in check both are
  // the one part's); empty where the row is about no element of the card.
  std::vector<std::string> expectedUids;
  std::vector<std::string> actualUids;
  std::optional<ShapeDistance> shape;
  // A placement row's: the placement found, and what it was fitted on.
  std::optional<SolidPlacement> placement;

  bool Failed() const { return result == RowResult::Fail; }
  // Passed, or passed with a warning: the row does not fail.
  bool Holds() const {
    return result == RowResult::Pass || result == RowResult::Warning;
  }

  // A side was never read: the row is neither passed nor out of tolerance.
  bool NotRead() const {
    return std::holds_alternative<side::NotRead>(expected) ||
           std::holds_alternative<side::NotRead>(actual);
  }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATIONROW_H_
