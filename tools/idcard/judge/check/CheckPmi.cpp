/*
 * Turns each PMI item of a part into one row of the validation. An item with a found value goes to
 * Judged, which picks the comparison by the form of the file's value; one without becomes a row
 * not checked that carries the reason. PmiAllNotChecked later reads those rows back by property
 * and result.
 */
#include "judge/check/CheckPmi.h"

#include <cmath>

#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

using Form = PmiValue::Form;

RowSide SideOf(const PmiValue& value) {
  switch (value.form) {
    case Form::Count:
      // A count of 2.5 stays a scalar, since the cast below would show it as 2.
      if (value.number != std::floor(value.number))
        return side::Scalar{value.number};
      return side::Count{static_cast<long>(value.number)};
    case Form::Length:
    case Form::Area:
      return side::Scalar{value.number};
    case Form::Point:
      return side::Point{value.point};
    case Form::Text:
    case Form::Nothing:
      return side::Text{value.text};
  }
  return side::None();
}

// The row of an item with a found value, judged by its form.
ValidationRow& Judged(RowMaker& rows, Property property, const PmiItem& item) {
  // The caller must have made sure that found is set.
  const PmiValue& found = *item.found;
  // The file gives a figure of what is not there: it contradicts itself.
  if (found.form == Form::Nothing)
    return rows.Add(property, SideOf(item.file), SideOf(found), std::nullopt,
                    RowResult::Fail);
  switch (item.file.form) {
    case Form::Count:
      // Only a whole number goes to the exact comparison of counts, which takes longs.
      if (item.file.number == std::floor(item.file.number)) {
        return rows.Count(property, static_cast<long>(item.file.number),
                          static_cast<long>(found.number));
      }
      // A count with a fraction equals no number of things, so it fails whatever was found: 2.5
      // against 2 is a row with deviation 0.5.
      return rows.Add(property, SideOf(item.file), SideOf(found),
                      std::fabs(found.number - item.file.number),
                      RowResult::Fail);
    case Form::Length:
      return rows.Relative(property, ToleranceKind::PmiLength, item.file.number,
                           found.number);
    case Form::Area:
      return rows.Relative(property, ToleranceKind::PmiArea, item.file.number,
                           found.number);
    case Form::Point:
      return rows.Point(property, ToleranceKind::Centroid, item.file.point,
                        found.point);
    case Form::Text:
    case Form::Nothing:
      break;
  }
  return rows.Add(property, SideOf(item.file), SideOf(found), std::nullopt,
                  PassIf(item.file.text == found.text));
}

}  // namespace

void AddPmiRows(Validation& v, const StepPart& part) {
  for (const PmiItem& item : part.pmiItems) {
    RowMaker rows(v, item.about, RootOf(part), RootOf(part));
    // An item marked both geometric and attribute is a geometric item, as that is asked first.
    const Property property = item.geometric   ? Property::GeometricItem
                              : item.attribute ? Property::Attribute
                                               : Property::Pmi;
    ValidationRow& row =
        item.found ? Judged(rows, property, item)
                   : rows.Add(property, SideOf(item.file),
                              side::Text{"not checked: " + item.notChecked},
                              std::nullopt, RowResult::NotChecked);
    row.item = item.name;
  }
}

// Rows of geometric items are passed over, so a validation with only those gives false, as does
// one without rows.
bool PmiAllNotChecked(const Validation& v) {
  bool any = false;
  for (const ValidationRow& row : v.rows) {
    if (row.property != Property::Pmi && row.property != Property::Attribute)
      continue;
    // One row with another result settles it, even a failing one, since it was checked.
    if (row.result != RowResult::NotChecked) return false;
    any = true;
  }
  return any;
}

}  // namespace idcard
