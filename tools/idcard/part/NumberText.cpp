/*
 * Parses text with strtod, refusing leftovers.
 */
#include "part/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace idcard {

bool ReadFiniteNumber(const std::string& text, double& value) {
  char* end = nullptr;
  // A stale ERANGE would refuse a good number.
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan"; isfinite refuses them.
  return end != text.c_str() && *end == '\0' && errno != ERANGE &&
         std::isfinite(value);
}

}  // namespace idcard
