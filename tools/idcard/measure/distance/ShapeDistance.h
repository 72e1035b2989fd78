#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SHAPEDISTANCE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SHAPEDISTANCE_H_

#include <string>
#include <vector>

#include "measure/distance/FaceDistance.h"
#include "measure/distance/SolidFaces.h"

namespace idcard {

// The two-sided distance between the boundaries of two matched solids:
// points sampled on every face and edge of each, each point's distance to
// the other's boundary. Its deviation is the largest distance (the
// symmetric Hausdorff distance of the samples), its rms that of every
// point's distance.
struct ShapeDistance {
  double deviation = 0.0;  // mm
  double rms = 0.0;        // mm
  long beforePoints = 0;
  long afterPoints = 0;
  std::vector<FaceDistance> faces;  // before's faces, then after's

  // The spacing of sample points on a part of this bounding-box diagonal.
  static double Spacing(double diagonal);

  // Measures before against after, whose coordinates are before's times
  // scale (1 unless after's unit is mislabelled), on as many threads as the
  // task scheduler allows; the figures are the same at any number. False,
  // with in fault the failure, when Open CASCADE faulted on a face.
  static bool Measure(const SolidFaces& before, const SolidFaces& after,
                      double spacing, double scale, ShapeDistance& distance,
                      std::string& fault);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_SHAPEDISTANCE_H_
