/*
 * Gives each tolerance kind its name, its absolute unit and whether it is a distance, and finds a
 * kind from its name by trying the names of kToleranceKinds in turn.
 */
#include "judge/policy/ToleranceKind.h"

namespace idcard {

const char* ToleranceKindName(ToleranceKind kind) {
  switch (kind) {
    case ToleranceKind::Volume:
      return "volume";
    case ToleranceKind::Area:
      return "area";
    case ToleranceKind::Length:
      return "length";
    case ToleranceKind::Centroid:
      return "centroid";
    case ToleranceKind::NotionalCentroid:
      return "notional";
    case ToleranceKind::Shape:
      return "shape";
    case ToleranceKind::PmiLength:
      return "pmi-length";
    case ToleranceKind::PmiArea:
      return "pmi-area";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// The match is exact in case and spacing, and a kind left out of kToleranceKinds would not be
// found.
std::optional<ToleranceKind> ToleranceKindNamed(const std::string& name) {
  for (ToleranceKind kind : kToleranceKinds) {
    if (name == ToleranceKindName(kind)) return kind;
  }
  return std::nullopt;
}

std::string ToleranceKindNames() {
  std::string names;
  for (ToleranceKind kind : kToleranceKinds)
    names += (names.empty() ? "" : ", ") + std::string(ToleranceKindName(kind));
  return names;
}

bool IsDistance(ToleranceKind kind) {
  return kind == ToleranceKind::Centroid ||
         kind == ToleranceKind::NotionalCentroid ||
         kind == ToleranceKind::Shape;
}

const char* AbsoluteUnit(ToleranceKind kind) {
  switch (kind) {
    case ToleranceKind::Volume:
      return "mm3";
    case ToleranceKind::Area:
    case ToleranceKind::PmiArea:
      return "mm2";
    // Length, PmiLength and the three distances share this unit.
    default:
      return "mm";
  }
}

}  // namespace idcard
