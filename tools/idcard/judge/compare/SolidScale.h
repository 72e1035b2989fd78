#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDSCALE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDSCALE_H_

#include <optional>
#include <vector>

namespace idcard {

// Whether after is before with its length unit mislabelled: its numbers
// before's times the factor between two units, which volumes and areas show
// whatever the placement.
struct SolidScale {
  double volume;
  double area;

  // The factor k, among 1 and the factors between the length units exports
  // use (25.4, 10, 100, 1000, 304.8, 12 and their inverses), for which
  // after's volume is before's times k^3 and its area before's times k^2,
  // within the relative tolerance (1e-6 at least); none where no factor
  // fits.
  static std::optional<double> Between(const SolidScale& before,
                                       const SolidScale& after,
                                       double relative);

  // The factor that the most of the solids agree on: for each factor, how
  // many solids of the side with fewer find a partner at it on the other
  // side. A factor other than 1 is given only where more solids agree on it
  // than on 1 and more than half of that side's; else 1.
  static double Agreed(const std::vector<SolidScale>& before,
                       const std::vector<SolidScale>& after, double relative);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDSCALE_H_
