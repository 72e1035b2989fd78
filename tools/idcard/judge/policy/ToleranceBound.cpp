/*
 * Turns a tolerance typed as text into a bound, scales the bound to a row's deviation and writes
 * it out again. Read fills value and absolute, and leaves source as it was. In and Text interpret
 * the two by whether the kind is a distance.
 */
#include "judge/policy/ToleranceBound.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace idcard {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

std::string Shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

bool ToleranceBound::Read(const std::string& text, ToleranceKind kind,
                          ToleranceBound& bound, std::string& error) {
  const std::string unit = AbsoluteUnit(kind);
  // Written ahead of the checks, so that each refusal below returns with it.
  error = "a finite number, 0 or more, relative or in " + unit + " (" +
          ToleranceKindName(kind) + "=" + (IsDistance(kind) ? "0.05" : "2e-3") +
          (IsDistance(kind) ? unit : "") + "), not '" + text + "'";
  const char* start = text.c_str();
  char* end = nullptr;
  // strtod sets errno on overflow but never resets it; a stale ERANGE would refuse a good number.
  errno = 0;
  const double value = std::strtod(start, &end);
  if (end == start || errno == ERANGE || !std::isfinite(value) || value < 0.0)
    return false;
  const std::string suffix = Trimmed(end);
  if (!suffix.empty() && suffix != "%" && suffix != unit) return false;
  // "0.2%" becomes 0.002; bound is untouched until here.
  bound.value = suffix == "%" ? value / 100.0 : value;
  bound.absolute = suffix == unit;
  error.clear();
  return true;
}

double ToleranceBound::In(ToleranceKind kind, double reference) const {
  if (IsDistance(kind)) return absolute ? value : value * reference;
  // An absolute 0.5 mm3 on a volume of 1000 becomes the share 5e-4.
  return absolute ? value / std::fabs(reference) : value;
}

std::string ToleranceBound::Text(ToleranceKind kind) const {
  if (absolute) return Shortest(value) + " " + AbsoluteUnit(kind);
  return Shortest(value) + (IsDistance(kind) ? " of the diagonal" : "");
}

}  // namespace idcard
