#include "judge/compare/SolidScale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace idcard {

namespace {

// The factors between the length units exports use; a file that declares
// one unit and holds numbers in another is off by one of them.
const double kUnitFactors[] = {25.4, 10.0, 100.0, 1000.0, 304.8, 12.0};

// 1 first, so that a solid that fits as it is counts there.
std::vector<double> Candidates() {
  std::vector<double> candidates = {1.0};
  for (double factor : kUnitFactors) {
    candidates.push_back(factor);
    candidates.push_back(1.0 / factor);
  }
  return candidates;
}

bool Fits(const SolidScale& before, const SolidScale& after, double k,
          double tolerance) {
  return std::fabs(after.volume / (before.volume * k * k * k) - 1.0) <=
             tolerance &&
         std::fabs(after.area / (before.area * k * k) - 1.0) <= tolerance;
}

// How many of side find a partner in other at k (other = side times k).
int Partnered(const std::vector<SolidScale>& side,
              const std::vector<SolidScale>& other, double k,
              double tolerance) {
  int count = 0;
  for (const SolidScale& s : side) {
    count += std::any_of(other.begin(), other.end(), [&](const SolidScale& o) {
      return Fits(s, o, k, tolerance);
    });
  }
  return count;
}

}  // namespace

std::optional<double> SolidScale::Between(const SolidScale& before,
                                          const SolidScale& after,
                                          double relative) {
  const double tolerance = std::fmax(relative, 1e-6);
  for (double k : Candidates()) {
    if (Fits(before, after, k, tolerance)) return k;
  }
  return std::nullopt;
}

double SolidScale::Agreed(const std::vector<SolidScale>& before,
                          const std::vector<SolidScale>& after,
                          double relative) {
  const double tolerance = std::fmax(relative, 1e-6);
  const bool fewerBefore = before.size() <= after.size();
  const std::vector<SolidScale>& side = fewerBefore ? before : after;
  const std::vector<SolidScale>& other = fewerBefore ? after : before;
  double best = 1.0;
  int most = 0;
  for (double k : Candidates()) {
    const int count =
        Partnered(side, other, fewerBefore ? k : 1.0 / k, tolerance);
    if (count > most) {
      best = k;
      most = count;
    }
  }
  return 2 * static_cast<std::size_t>(most) > side.size() ? best : 1.0;
}

}  // namespace idcard
