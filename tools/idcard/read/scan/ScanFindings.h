#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANFINDINGS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANFINDINGS_H_

#include <cstddef>
#include <utility>
#include <vector>

#include "part/ReadFinding.h"

namespace idcard {

// Findings the scan keeps of each kind: enough to name what is wrong.
constexpr std::size_t kFindingLimit = 100;

inline void KeepFinding(std::vector<ReadFinding>& findings,
                        ReadFinding finding) {
  if (findings.size() < kFindingLimit) findings.push_back(std::move(finding));
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANFINDINGS_H_
