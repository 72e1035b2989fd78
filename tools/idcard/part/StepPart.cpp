/*
 * Counts a part's elements of one kind by summing comparisons.
 */
#include "part/StepPart.h"

namespace idcard {

int StepPart::Count(TypeOfElement kind) const {
  int count = 0;
  for (const MeasuredElement& e : elements) count += e.kind == kind;
  return count;
}

}  // namespace idcard
