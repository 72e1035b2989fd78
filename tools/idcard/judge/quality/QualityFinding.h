#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYFINDING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYFINDING_H_

#include <string>
#include <vector>

#include "judge/quality/QualityCriterion.h"

namespace idcard {

// One defect of one solid: what it is, the faces and edges it is on, and
// whether it fails the part or warns.
struct QualityFinding {
  QualityCriterion criterion = QualityCriterion::Validity;
  std::string solid;     // the solid's label (its UID, and its name if any)
  std::string solidUid;  // the element it was found on: a solid, a shell
  // The kind of defect, the same for the same defect on any solid: a
  // status of the checker ("self intersecting wire"), "free edges", ...
  std::string kind;
  std::string text;               // what was found, as the row says it
  std::vector<std::string> uids;  // the faces and edges it is on
  double measure = 0.0;           // a length, a tolerance, a count
  bool fails = true;              // else a warning
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYFINDING_H_
