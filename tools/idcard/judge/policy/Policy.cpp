#include "judge/policy/Policy.h"

#include <algorithm>
#include <cstddef>

namespace idcard {

namespace {

std::size_t IndexOf(ToleranceKind kind) {
  return static_cast<std::size_t>(kind);
}

// The defaults, all relative (a share of the expected value, of the part's
// diagonal for a distance). Volume's and area's warning level is the one
// tolerance the tool applied before it had two, so that nothing it flagged
// goes unshown; on distances that tolerance stays the failure level, sound
// exports keeping centroids and shapes far closer (8e-6 of the diagonal at
// most). The failure levels stand above what sound exports embed (volume up
// to 4.1e-4, area up to 1.35e-3) and below what the losses the tests make
// depart by (docs/verdicts.md gives both, kind by kind).
ToleranceLevels Default(ToleranceKind kind) {
  ToleranceLevels levels;
  switch (kind) {
    case ToleranceKind::Volume:
    case ToleranceKind::Length:
    case ToleranceKind::PmiLength:
      levels.warning.value = 1e-4;
      levels.failure.value = 1e-3;
      break;
    case ToleranceKind::Area:
    case ToleranceKind::PmiArea:
      levels.warning.value = 1e-4;
      levels.failure.value = 3e-3;
      break;
    case ToleranceKind::Centroid:
    case ToleranceKind::NotionalCentroid:
    case ToleranceKind::Shape:
      levels.warning.value = 2e-5;
      levels.failure.value = 1e-4;
      break;
  }
  return levels;
}

}  // namespace

Policy::Policy() {
  for (ToleranceKind kind : kToleranceKinds)
    myLevels[IndexOf(kind)] = Default(kind);
}

const ToleranceLevels& Policy::operator[](ToleranceKind kind) const {
  return myLevels[IndexOf(kind)];
}

ToleranceLevels& Policy::operator[](ToleranceKind kind) {
  return myLevels[IndexOf(kind)];
}

double Policy::WarningLimit(ToleranceKind kind, double reference) const {
  return (*this)[kind].warning.In(kind, reference);
}

double Policy::FailureLimit(ToleranceKind kind, double reference) const {
  return (*this)[kind].failure.In(kind, reference);
}

double Policy::AgreementLimit(ToleranceKind kind, double reference) const {
  return std::min(WarningLimit(kind, reference), FailureLimit(kind, reference));
}

}  // namespace idcard
