#include "run/options/Flag.h"

#include <algorithm>

namespace idcard {

std::string Flag::Use::Text() const {
  return defaultValue.empty() ? help
                              : help + " (default: " + defaultValue + ")";
}

const Flag::Use* Flag::UseIn(Command command) const {
  for (const Use& use : uses) {
    if (std::find(use.commands.begin(), use.commands.end(), command) !=
        use.commands.end())
      return &use;
  }
  return nullptr;
}

}  // namespace idcard
