/*
 * Finds the rotation and shift that best carry one list of points onto another in least squares,
 * and applies, inverts and describes such motions. Fit centres both lists about their means, reads
 * from the spread of the first whether its points form one place, one line or more, and picks the
 * way to a rotation by that. The translation comes last, since it depends on the rotation found.
 * One Jacobi solver serves both the spread and Horn's matrix, and it overwrites its input.
 * Rotations are quaternions (w, x, y, z) that must have unit length for the formulas here to hold.
 */
#include "judge/compare/RigidPlacement.h"

#include <cmath>
#include <cstddef>

namespace idcard {

namespace {

using Point = RigidPlacement::Point;
using Quaternion = std::array<double, 4>;
template <std::size_t N>
using Matrix = std::array<std::array<double, N>, N>;

constexpr double kPi = 3.14159265358979323846;

double Dot(const Point& a, const Point& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
          a[0] * b[1] - a[1] * b[0]};
}

Point Minus(const Point& a, const Point& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

// Divides by the number of points, so points must not be empty; Fit returns before it gets here
// with none.
Point Mean(const std::vector<Point>& points) {
  Point mean = {0, 0, 0};
  for (const Point& p : points) {
    for (int i = 0; i < 3; ++i) mean[i] += p[i];
  }
  for (double& m : mean) m /= static_cast<double>(points.size());
  return mean;
}

// Unit length, and w >= 0 so that one rotation has one quaternion.
Quaternion Normalized(Quaternion q) {
  // A q of zero length would divide by zero here, so callers must pass one with some length.
  const double norm =
      std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  const double sign = q[0] < 0 ? -1.0 : 1.0;
  for (double& c : q) c *= sign / norm;
  return q;
}

// Multiplies p by the rotation matrix written out from q, which is a pure rotation only for a q of
// unit length.
Point Rotated(const Quaternion& q, const Point& p) {
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  return {(1 - 2 * (y * y + z * z)) * p[0] + 2 * (x * y - w * z) * p[1] +
              2 * (x * z + w * y) * p[2],
          2 * (x * y + w * z) * p[0] + (1 - 2 * (x * x + z * z)) * p[1] +
              2 * (y * z - w * x) * p[2],
          2 * (x * z - w * y) * p[0] + 2 * (y * z + w * x) * p[1] +
              (1 - 2 * (x * x + y * y)) * p[2]};
}

// The eigenvalues of the symmetric a (left on its diagonal) and its
// eigenvectors (the columns of vectors), by cyclic Jacobi rotations.
template <std::size_t N>
void Eigen(Matrix<N>& a, Matrix<N>& vectors) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = 0; j < N; ++j) vectors[i][j] = i == j ? 1.0 : 0.0;
  }
  // The rotations keep this sum of squares, so it serves as the scale that the off-diagonal rest
  // is measured against.
  double total = 0.0;
  for (const auto& row : a) {
    for (double e : row) total += e * e;
  }
  for (int sweep = 0; sweep < 64; ++sweep) {
    double off = 0.0;
    for (std::size_t p = 0; p < N; ++p) {
      for (std::size_t q = p + 1; q < N; ++q) off += a[p][q] * a[p][q];
    }
    // Put as a negation so that an all-zero matrix, or one holding NaN, stops here at once instead
    // of running all the sweeps.
    if (!(off > 1e-32 * total)) return;
    for (std::size_t p = 0; p < N; ++p) {
      for (std::size_t q = p + 1; q < N; ++q) {
        // An entry already zero needs no turn, and theta would divide by it.
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // The tangent of the turn that makes a[p][q] zero, taken as the smaller root so that the
        // angle is at most 45 degrees. For {{2, 1}, {1, 2}} theta is 0, t is 1, c and s are 0.707,
        // and the diagonal becomes 1 and 3.
        const double t = (theta < 0 ? -1.0 : 1.0) /
                         (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        auto turn = [c, s](double& x, double& y) {
          const double xp = c * x - s * y;
          // Needs the old x, which is why x is written last.
          y = s * x + c * y;
          x = xp;
        };
        // Turning columns and then rows keeps a symmetric. The vectors get the column turn alone,
        // so their column k stays the eigenvector of a[k][k].
        for (std::size_t k = 0; k < N; ++k) turn(a[k][p], a[k][q]);
        for (std::size_t k = 0; k < N; ++k) turn(a[p][k], a[q][k]);
        for (std::size_t k = 0; k < N; ++k) turn(vectors[k][p], vectors[k][q]);
      }
    }
  }
}

// Reads the diagonal alone, so it gives the largest eigenvalue only once Eigen has run; of equal
// ones the first wins.
template <std::size_t N>
std::size_t Largest(const Matrix<N>& diagonal) {
  std::size_t largest = 0;
  for (std::size_t i = 1; i < N; ++i) {
    if (diagonal[i][i] > diagonal[largest][largest]) largest = i;
  }
  return largest;
}

template <std::size_t N>
std::array<double, N> Column(const Matrix<N>& m, std::size_t column) {
  std::array<double, N> c;
  for (std::size_t i = 0; i < N; ++i) c[i] = m[i][column];
  return c;
}

// The least rotation that turns the unit vector u onto the unit vector v.
Quaternion LeastRotation(const Point& u, const Point& v) {
  const double d = Dot(u, v);
  // (1 + d, u x v) points along the quaternion of half the angle: for u = (1, 0, 0) and v = (0, 1,
  // 0) it is (1, 0, 0, 1), a quarter turn about z. For opposite vectors it shrinks to zero and
  // gives no axis.
  if (d > -1.0 + 1e-12) {
    const Point axis = Cross(u, v);
    return Normalized({1.0 + d, axis[0], axis[1], axis[2]});
  }
  // Half a turn, about any axis square to u.
  const Point other = std::fabs(u[0]) < 0.5 ? Point{1, 0, 0} : Point{0, 1, 0};
  // The choice of other keeps it well away from u's direction, so this product has a length of at
  // least 0.5.
  const Point axis = Cross(u, other);
  return Normalized({0.0, axis[0], axis[1], axis[2]});
}

// The rotation that best turns each of from onto the matching one of to,
// both about their means: the eigenvector of the largest eigenvalue of
// Horn's matrix of their cross products.
Quaternion HornRotation(const std::vector<Point>& from,
                        const std::vector<Point>& to) {
  Matrix<3> s = {};
  for (std::size_t n = 0; n < from.size(); ++n) {
    for (std::size_t i = 0; i < 3; ++i) {
      // The first index belongs to from and the second to to; swapped, they would give the inverse
      // rotation.
      for (std::size_t j = 0; j < 3; ++j) s[i][j] += from[n][i] * to[n][j];
    }
  }
  Matrix<4> horn = {{
      {s[0][0] + s[1][1] + s[2][2], s[1][2] - s[2][1], s[2][0] - s[0][2],
       s[0][1] - s[1][0]},
      {s[1][2] - s[2][1], s[0][0] - s[1][1] - s[2][2], s[0][1] + s[1][0],
       s[2][0] + s[0][2]},
      {s[2][0] - s[0][2], s[0][1] + s[1][0], -s[0][0] + s[1][1] - s[2][2],
       s[1][2] + s[2][1]},
      {s[0][1] - s[1][0], s[2][0] + s[0][2], s[1][2] + s[2][1],
       -s[0][0] - s[1][1] + s[2][2]},
  }};
  Matrix<4> vectors;
  Eigen(horn, vectors);
  // Eigen leaves the eigenvector's sign open, and Normalized settles it. Being a quaternion, the
  // result is a proper rotation even for mirrored points.
  return Normalized(Column(vectors, Largest(horn)));
}

std::vector<Point> AboutMean(const std::vector<Point>& points,
                             const Point& mean) {
  std::vector<Point> centred;
  for (const Point& p : points) centred.push_back(Minus(p, mean));
  return centred;
}

}  // namespace

RigidPlacement::Point RigidPlacement::Apply(const Point& p) const {
  const Point turned = Rotated(rotation, p);
  return {turned[0] + translation[0], turned[1] + translation[1],
          turned[2] + translation[2]};
}

RigidPlacement RigidPlacement::Inverse() const {
  RigidPlacement inverse;
  // The conjugate undoes a unit quaternion, and w keeps its sign.
  inverse.rotation = {rotation[0], -rotation[1], -rotation[2], -rotation[3]};
  // Apply turns first and shifts second, so the way back shifts by the turned-back translation,
  // negated. A quarter turn about z with translation (1, 0, 0) has the inverse translation (0, 1,
  // 0).
  const Point back = Rotated(inverse.rotation, translation);
  inverse.translation = {-back[0], -back[1], -back[2]};
  inverse.rotationDetermined = rotationDetermined;
  return inverse;
}

double RigidPlacement::AngleDegrees() const {
  const double sine =
      std::sqrt(rotation[1] * rotation[1] + rotation[2] * rotation[2] +
                rotation[3] * rotation[3]);
  // The length of the vector part and w are the sine and cosine of half the angle; atan2 of both
  // stays accurate near 0, where an arc cosine of w would lose digits.
  return 2.0 * std::atan2(sine, rotation[0]) * 180.0 / kPi;
}

RigidPlacement::Point RigidPlacement::Axis() const {
  const Point v = {rotation[1], rotation[2], rotation[3]};
  const double sine = std::sqrt(Dot(v, v));
  if (sine == 0.0) return {0, 0, 1};
  return {v[0] / sine, v[1] / sine, v[2] / sine};
}

RigidPlacement RigidPlacement::Fit(const std::vector<Point>& from,
                                   const std::vector<Point>& to) {
  RigidPlacement fit;
  if (from.empty() || from.size() != to.size()) {
    fit.rotationDetermined = false;
    return fit;
  }
  const Point fromMean = Mean(from), toMean = Mean(to);
  const std::vector<Point> a = AboutMean(from, fromMean);
  const std::vector<Point> b = AboutMean(to, toMean);
  // Its eigenvalues are the sums of squared distances along the principal directions of from; to
  // plays no part in judging the shape.
  Matrix<3> spread = {};
  for (const Point& p : a) {
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) spread[i][j] += p[i] * p[j];
    }
  }
  Matrix<3> axes;
  Eigen(spread, axes);
  double values[3] = {spread[0][0], spread[1][1], spread[2][2]};
  const std::size_t main = Largest(spread);
  const double largest = values[main];
  // With the main one blanked, the maximum of the three is the second largest. Both are sums of
  // squares, so the 1e-12 below stands for a width of a millionth of the length.
  values[main] = 0.0;
  const double second = std::fmax(values[0], std::fmax(values[1], values[2]));
  const double size = 1.0 + std::sqrt(Dot(fromMean, fromMean));
  // Compares the root mean square extent with a bound that grows with the distance from the
  // origin, as rounding does: about 1e-6 for a mean 1000 away.
  if (!(std::sqrt(largest / static_cast<double>(a.size())) > 1e-9 * size)) {
    fit.rotationDetermined = false;  // one place: no rotation to be had
  } else if (!(second > 1e-12 * largest)) {
    // One line: turn it onto the other side's, and no more.
    const Point u = Column(axes, main);
    Point w = {0, 0, 0};
    for (std::size_t n = 0; n < a.size(); ++n) {
      // Signed, so that points at opposite ends add up instead of cancelling: from at x = 1 and
      // -1, to at y = 1 and -1 gives w = (0, 2, 0) for u = (1, 0, 0).
      const double along = Dot(a[n], u);
      for (int i = 0; i < 3; ++i) w[i] += b[n][i] * along;
    }
    // Zero where, for example, all of to lies at one place; the rotation then stays the identity.
    const double norm = std::sqrt(Dot(w, w));
    if (norm > 0.0)
      fit.rotation = LeastRotation(u, {w[0] / norm, w[1] / norm, w[2] / norm});
    fit.rotationDetermined = false;
  } else {
    fit.rotation = HornRotation(a, b);
  }
  const Point turned = Rotated(fit.rotation, fromMean);
  // Carries from's mean exactly onto to's, whichever branch was taken; with the identity rotation
  // it is a plain shift.
  fit.translation = Minus(toMean, turned);
  return fit;
}

}  // namespace idcard
