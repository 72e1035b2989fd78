#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEBOUND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEBOUND_H_

#include <string>

#include "judge/policy/PolicySource.h"
#include "judge/policy/ToleranceKind.h"

namespace idcard {

// One level of one kind: a deviation beyond it is over that level. Relative
// is a share of the expected value (of the part's diagonal for a distance);
// absolute is in mm, mm2 or mm3, as the kind's unit.
struct ToleranceBound {
  double value = 0.0;
  bool absolute = false;
  PolicySource source = PolicySource::Default;

  // The bound text gives for kind: "2e-3" and "0.2%" are relative, "0.05mm"
  // (or "0.05 mm", "3mm2" for an area) absolute. False, with the cause in
  // error, where text is not a finite number, 0 or more, with a unit the
  // kind takes.
  static bool Read(const std::string& text, ToleranceKind kind,
                   ToleranceBound& bound, std::string& error);

  // The bound in the unit of a row's deviation of kind: a share of the
  // expected value, reference, or mm from a share of the diagonal,
  // reference.
  double In(ToleranceKind kind, double reference) const;

  // As the policy shows it: "0.001", "2e-05 of the diagonal", "0.05 mm".
  std::string Text(ToleranceKind kind) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEBOUND_H_
