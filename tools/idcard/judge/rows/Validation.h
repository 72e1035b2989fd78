#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATION_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATION_H_

#include <optional>
#include <string>
#include <vector>

#include "judge/compare/LoneSolid.h"
#include "judge/compare/RigidPlacement.h"
#include "judge/policy/Policy.h"
#include "judge/rows/KindCount.h"
#include "judge/rows/ValidationRow.h"
#include "judge/rows/VerdictRules.h"

namespace idcard {

// What shows whether a part survived a translation: the rows of what the
// tool measures against the validation properties the file embeds (check,
// CheckEmbedded.h), or of one file's measures against another's (compare,
// CompareParts.h).
struct Validation {
  // What the two sides are called: "file" and "measured", or "before" and
  // "after".
  std::string expectedName;
  std::string actualName;
  std::vector<ValidationRow> rows;
  // The policy the rows were judged by, and the diagonal (before's) that
  // its relative distances are shares of.
  Policy policy;
  double diagonal = 0.0;
  double centroidTolerance = 0.0;  // the failure level applied, in mm
  // compare with shapes only: the failure level applied to the shape rows,
  // and to each face's distance beneath them.
  std::optional<double> shapeTolerance;
  std::vector<std::string> notes;  // units, unmatched solids
  std::vector<KindCount> counts;   // compare only
  std::vector<LoneSolid> missing;  // compare only: before's, not in after
  std::vector<LoneSolid> extra;    // compare only: after's, not in before
  // compare only: where after looks like before scaled by a unit's factor
  // (its unit mislabelled), that factor; its solids were matched and
  // compared after scaling back.
  std::optional<double> scale;
  // compare only: where after's solids are placed otherwise than before's
  // (another origin or orientation), the rigid motion that maps before's
  // centroids onto after's; they were matched and compared placed back.
  std::optional<RigidPlacement> placement;
  // What the command line asks of the verdict (Verdict.h decides it).
  VerdictRules rules;

  // How many rows warned, and how many were not checked.
  int WarningCount() const;
  int NotCheckedCount() const;
  // How many rows were not read (counted apart from those that failed).
  int NotReadCount() const;
  // The kinds whose levels judged a row that was read, in the policy's
  // order: only those levels were applied.
  std::vector<ToleranceKind> KindsJudged() const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_VALIDATION_H_
