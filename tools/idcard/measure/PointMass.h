#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_POINTMASS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_POINTMASS_H_

#include <GProp_GProps.hxx>
#include <gp_Pnt.hxx>

namespace idcard {

// Figures known by formula, in the form Open CASCADE's integrals give them:
// a mass and its centroid, summed about the point about. The tool composes
// masses and centroids alone, so no inertia is kept.
class PointMass : public GProp_GProps {
 public:
  PointMass(const gp_Pnt& about, double mass, const gp_Pnt& centroid)
      : GProp_GProps(about) {
    dim = mass;
    g.SetXYZ(centroid.XYZ() - about.XYZ());
  }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_POINTMASS_H_
