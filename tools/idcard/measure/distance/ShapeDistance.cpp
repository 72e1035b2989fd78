#include "measure/distance/ShapeDistance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "measure/distance/FaceSampling.h"
#include "measure/distance/SolidBoundary.h"
#include "part/GuardedFor.h"

namespace idcard {

namespace {

// Sample points across the part's bounding-box diagonal: the spacing is
// the diagonal over this, so that a part and a scaled copy of it get the
// same number of points.
constexpr double kPointsAcrossDiagonal = 150.0;

// One face's samples measured against the other side's boundary.
struct FaceSamples {
  FaceDistance result;
  double squares = 0.0;  // the sum of its points' squared distances
};

FaceSamples MeasureFace(const TopoDS_Face& face, const MeasuredElement& element,
                        bool before, const SolidBoundary& other, double toOther,
                        double spacing) {
  FaceSamples samples;
  samples.result.before = before;
  samples.result.uid = element.uid;
  samples.result.name = element.name;
  // The face of the other side nearest to the last point, tried first for
  // the next one, which lies close by.
  std::size_t nearest = std::numeric_limits<std::size_t>::max();
  for (const gp_Pnt& point : SampleFace(face, spacing)) {
    // In before's measure, whichever side the point is on.
    const double distance =
        before ? other.Distance(point.XYZ() * toOther, &nearest) / toOther
               : other.Distance(point.XYZ() * toOther, &nearest);
    samples.squares += distance * distance;
    ++samples.result.points;
    if (samples.result.points == 1 || distance > samples.result.deviation) {
      samples.result.deviation = distance;
      samples.result.at = {point.X(), point.Y(), point.Z()};
    }
  }
  return samples;
}

}  // namespace

double ShapeDistance::Spacing(double diagonal) {
  return diagonal / kPointsAcrossDiagonal;
}

bool ShapeDistance::Measure(const SolidFaces& before, const SolidFaces& after,
                            double spacing, double scale,
                            ShapeDistance& distance, std::string& fault) {
  const SolidBoundary beforeBoundary(before.faces);
  const SolidBoundary afterBoundary(after.faces);
  const std::size_t count = before.faces.size() + after.faces.size();
  std::vector<FaceSamples> samples(count);
  const bool measured = GuardedFor(
      count,
      [&](std::size_t i) {
        const bool isBefore = i < before.faces.size();
        const std::size_t j = isBefore ? i : i - before.faces.size();
        const SolidFaces& own = isBefore ? before : after;
        samples[i] = MeasureFace(own.faces[j], *own.elements[j], isBefore,
                                 isBefore ? afterBoundary : beforeBoundary,
                                 isBefore ? scale : 1.0 / scale,
                                 isBefore ? spacing : spacing * scale);
      },
      fault);
  if (!measured) return false;
  // Summed in the faces' order, whatever order they were measured in.
  distance = ShapeDistance();
  double squares = 0.0;
  for (const FaceSamples& face : samples) {
    distance.deviation = std::max(distance.deviation, face.result.deviation);
    squares += face.squares;
    (face.result.before ? distance.beforePoints : distance.afterPoints) +=
        face.result.points;
    distance.faces.push_back(face.result);
  }
  const long points = distance.beforePoints + distance.afterPoints;
  distance.rms = points > 0 ? std::sqrt(squares / points) : 0.0;
  return true;
}

}  // namespace idcard
