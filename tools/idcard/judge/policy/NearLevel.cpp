/*
 * Tells whether a row's deviation lies so close to its warning or failure limit that integration
 * error could carry it across. AnyNearALevel asks this of the rows of a validation. NearALevel
 * takes margin and reference from MarginOf, then measures the distance to both limits.
 */
#include "judge/policy/NearLevel.h"

#include <algorithm>
#include <cmath>

namespace idcard {

namespace {

// The margin, in the unit of the row's deviation, and the reference its
// levels are shares of.
bool MarginOf(const ValidationRow& row, const Validation& v, double precision,
              double& margin, double& reference) {
  const double share = kPrecisionMiss * precision;
  switch (row.property) {
    case Property::Volume:
    case Property::Area: {
      const auto* expected = std::get_if<side::Scalar>(&row.expected);
      if (expected == nullptr) return false;
      reference = expected->value;
      margin = share;
      return true;
    }
    case Property::Centroid:
      reference = v.diagonal;
      // At precision 1e-6 and a diagonal of 200 the margin is 100 * 1e-6 * 200 = 0.02.
      margin = share * v.diagonal;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NearALevel(const ValidationRow& row, const Validation& v,
                double precision) {
  // Both optionals are dereferenced below, so a row lacking either must leave here.
  if (!row.deviation || !row.kind || row.NotRead() ||
      !std::isfinite(*row.deviation))
    return false;
  double margin = 0.0, reference = 0.0;
  if (!MarginOf(row, v, precision, margin, reference)) return false;
  const double levels[] = {v.policy.WarningLimit(*row.kind, reference),
                           v.policy.FailureLimit(*row.kind, reference)};
  return std::any_of(std::begin(levels), std::end(levels), [&](double level) {
    // The comparison is strict: with a margin of 0 no level is near.
    return std::abs(*row.deviation - level) < margin;
  });
}

bool AnyNearALevel(const Validation& v, double precision) {
  return std::any_of(
      v.rows.begin(), v.rows.end(),
      [&](const ValidationRow& row) { return NearALevel(row, v, precision); });
}

}  // namespace idcard
