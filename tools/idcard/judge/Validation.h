#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_

#include <optional>
#include <string>
#include <vector>

#include "judge/KindCount.h"
#include "judge/LoneSolid.h"
#include "judge/RigidPlacement.h"
#include "judge/ValidationRow.h"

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
  double centroidTolerance = 0.0;  // the one applied
  // compare with shapes only: the one applied to the shape rows, and to
  // each face's distance beneath them.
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

  // No row failed nor went unread: the exit status's pass, which a file
  // with nothing to check, or with warnings, also gets (its verdict says
  // so).
  bool Passed() const;
  // "fail" when a row failed or was not read; "unchecked" when no row was
  // judged (a file that embeds no validation properties, or only ones the
  // tool cannot evaluate), which is no pass; "pass with warnings" when a
  // row warned; else "pass".
  const char* Verdict() const;
  // The verdict is a pass, with warnings or without, as the JSON's
  // "passed" says.
  bool IsPass() const;
  // How many rows warned, and how many were not checked.
  int WarningCount() const;
  int NotCheckedCount() const;
  // How many rows were not read (counted apart from those that failed).
  int NotReadCount() const;
  // A row read measured a distance between centroids (a centroid, an
  // assembly's placements, a placement): only then was the centroid
  // tolerance applied.
  bool MeasuredACentroid() const;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_
