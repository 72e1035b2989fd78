#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_

#include <string>
#include <vector>

#include "part/PmiCategory.h"
#include "part/PmiElement.h"

// What a part's file carries beyond its geometry: its semantic PMI and the
// presentation of PMI (annotations and saved views), which an AP203 or
// AP214 file may carry alone.
struct PartPmi {
  std::vector<PmiElement> elements;
  int annotations = 0;  // annotation occurrences, planes aside
  int views = 0;        // saved views (3D camera models)

  bool Any() const { return !elements.empty() || annotations > 0 || views > 0; }
  int Count(PmiCategory category) const;
  // The elements that apply to the face or edge of this UID.
  std::vector<const PmiElement*> On(const std::string& uid) const;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PARTPMI_H_
