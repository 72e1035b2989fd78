/*
 * Picks a marking colour that stands out from the colours already in use. Candidates are tried in
 * their order of preference, each judged by its distance to the nearest used colour, and the first
 * to reach the margin wins.
 */
#include "print/FailureColour.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace idcard {

namespace {

// Red as failures have always been shown, then colours as far from it and
// from one another as can be.
constexpr Rgb kCandidates[] = {{220, 20, 20}, {230, 0, 210}, {0, 200, 230},
                               {255, 120, 0}, {90, 220, 0},  {130, 40, 255},
                               {245, 215, 0}};

// Undoes the sRGB transfer curve, since the matrix in Lab needs linear light; 0 gives 0 and 255
// gives 1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Near zero the cube root grows too steeply, so a straight line replaces it there.
double LabCurve(double t) {
  return t > 216.0 / 24389.0 ? std::cbrt(t)
                             : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

// CIELAB under D65.
std::array<double, 3> Lab(const Rgb& c) {
  const double r = Linear(c[0]);
  const double g = Linear(c[1]);
  const double b = Linear(c[2]);
  const double x = LabCurve((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double y = LabCurve(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double z = LabCurve((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

// Infinity when used is empty, so the first candidate, red, is then taken at once.
double NearestUsed(const Rgb& candidate, const std::vector<Rgb>& used) {
  double nearest = std::numeric_limits<double>::infinity();
  for (const Rgb& colour : used)
    nearest = std::min(nearest, ColourDistance(candidate, colour));
  return nearest;
}

}  // namespace

double ColourDistance(const Rgb& a, const Rgb& b) {
  const std::array<double, 3> p = Lab(a);
  const std::array<double, 3> q = Lab(b);
  return std::hypot((p[0] - q[0]) / 2.0, p[1] - q[1], p[2] - q[2]);
}

Rgb FailureColourAvoiding(const std::vector<Rgb>& used) {
  const Rgb* farthest = &kCandidates[0];
  // Below any real distance, so the first candidate is recorded even at distance 0; on a tie the
  // earlier one stays.
  double farthestDistance = -1.0;
  for (const Rgb& candidate : kCandidates) {
    const double distance = NearestUsed(candidate, used);
    if (distance >= kFailureColourMargin) return candidate;
    if (distance > farthestDistance) {
      farthest = &candidate;
      farthestDistance = distance;
    }
  }
  return *farthest;
}

}  // namespace idcard
