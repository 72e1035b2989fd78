/*
 * Gathers the UIDs that quality rows name on side s, then picks the faces they touch, so a row
 * naming only an edge marks each face that borders on it.
 */
#include "print/DefectiveFaces.h"

#include <vector>

namespace idcard {

std::set<std::string> DefectiveFaces(const StepPart& part,
                                     const Validation& verdict, std::size_t s) {
  std::set<std::string> named;
  for (const ValidationRow& row : verdict.rows) {
    if (!IsQualityProperty(row.property) || row.result == RowResult::Pass ||
        row.result == RowResult::NotChecked)
      continue;
    const std::vector<std::string>& uids =
        s == 0 ? row.expectedUids : row.actualUids;
    named.insert(uids.begin(), uids.end());
  }
  std::set<std::string> faces;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemFace) continue;
    bool defective = named.count(e.uid) != 0;
    // Direct children only: a named element deeper under the face does not mark it.
    for (const std::string& edge : e.children)
      defective = defective || named.count(edge) != 0;
    if (defective) faces.insert(e.uid);
  }
  return faces;
}

}  // namespace idcard
