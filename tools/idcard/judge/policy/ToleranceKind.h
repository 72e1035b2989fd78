#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEKIND_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEKIND_H_

#include <array>
#include <optional>
#include <string>

namespace idcard {

// What a row's deviation is judged as: each kind has its own levels in the
// policy. Counts have none: they are exact.
enum class ToleranceKind {
  Volume,            // relative to the expected volume
  Area,              // relative to the expected area
  Length,            // relative to the expected length
  Centroid,          // a distance, as a share of the part's diagonal or in mm
  NotionalCentroid,  // likewise: an assembly's placements, shapes aside
  Shape,             // likewise: between two solids' boundaries
  PmiLength,         // relative, like Length: a PMI item's length
  PmiArea,           // relative, like Area: a PMI item's area
};

// Every kind, in the order the policy lists them.
constexpr std::array<ToleranceKind, 8> kToleranceKinds = {
    ToleranceKind::Volume,           ToleranceKind::Area,
    ToleranceKind::Length,           ToleranceKind::Centroid,
    ToleranceKind::NotionalCentroid, ToleranceKind::Shape,
    ToleranceKind::PmiLength,        ToleranceKind::PmiArea};

// The kind's name on the command line and in a policy file: "volume",
// "notional", "pmi-length", ...
const char* ToleranceKindName(ToleranceKind kind);

// The kind a name names; none for any other word.
std::optional<ToleranceKind> ToleranceKindNamed(const std::string& name);

// The names of every kind, for a message: "volume, area, ..., pmi-area".
std::string ToleranceKindNames();

// Whether the kind's deviation is a distance in mm (judged against the
// part's diagonal where a level is relative), rather than a share of the
// expected value.
bool IsDistance(ToleranceKind kind);

// The unit of an absolute level of the kind: "mm", "mm2" or "mm3".
const char* AbsoluteUnit(ToleranceKind kind);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_POLICY_TOLERANCEKIND_H_
