#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_

#include <map>
#include <string>
#include <vector>

#include "part/PmiCategory.h"
#include "part/PmiElement.h"

namespace idcard {

// What a part's file carries beyond its geometry: its semantic PMI and the
// presentation of PMI (annotations and saved views), which an AP203 or
// AP214 file may carry alone.
struct PartPmi {
  std::vector<PmiElement> elements;
  int annotations = 0;  // callouts, and the occurrences no callout holds
  int views = 0;        // saved views (3D camera models)
  // The file's own count of each category, where it was counted: what
  // the elements do not tell alone (a datum's reference compartments are
  // elements too, and tolerances of some forms are none).
  std::map<PmiCategory, int> counted;

  bool Any() const { return !elements.empty() || annotations > 0 || views > 0; }
  // The file's count of a category where it was counted, else the
  // elements'.
  int Count(PmiCategory category) const;
  // The elements that apply to the face or edge of this UID.
  std::vector<const PmiElement*> On(const std::string& uid) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_
