/*
 * Counts a part's PMI elements by category and finds those on one face or edge, walking the
 * element list anew for each question.
 */
#include "part/PartPmi.h"

#include <algorithm>

namespace idcard {

int PartPmi::Count(PmiCategory category) const {
  const auto found = counted.find(category);
  if (found != counted.end()) return found->second;
  return static_cast<int>(std::count_if(
      elements.begin(), elements.end(), [category](const PmiElement& e) {
        return PmiCategoryOf(e.kind) == category;
      }));
}

std::vector<const PmiElement*> PartPmi::On(const std::string& uid) const {
  // The pointers lead into elements, so they hold only until that vector changes.
  std::vector<const PmiElement*> on;
  for (const PmiElement& e : elements) {
    if (std::find(e.uids.begin(), e.uids.end(), uid) != e.uids.end())
      on.push_back(&e);
  }
  return on;
}

}  // namespace idcard
