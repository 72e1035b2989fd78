#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICY_H_

#include <array>
#include <string>

#include "judge/policy/ToleranceKind.h"
#include "judge/policy/ToleranceLevels.h"

namespace idcard {

// How far each kind of measure may depart before its row warns, and before
// it fails: the tool's defaults (chosen on real exports and on the losses
// the tests make; the README gives the evidence), which a policy file and
// then the command line override level by level. Counts are exact.
class Policy {
 public:
  // Every kind at its default levels.
  Policy();

  const ToleranceLevels& operator[](ToleranceKind kind) const;
  ToleranceLevels& operator[](ToleranceKind kind);

  // The levels in the unit of a row's deviation of kind (see
  // ToleranceBound::In): reference is the expected value, or the part's
  // diagonal for a distance.
  double WarningLimit(ToleranceKind kind, double reference) const;
  double FailureLimit(ToleranceKind kind, double reference) const;
  // The lower of the two: how far two measures of one thing may differ and
  // still be taken for the same, where solids are matched and a scale or a
  // placement is sought.
  double AgreementLimit(ToleranceKind kind, double reference) const;

  // The policy file read, as given; empty where none was.
  std::string file;

 private:
  std::array<ToleranceLevels, kToleranceKinds.size()> myLevels;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_POLICY_H_
