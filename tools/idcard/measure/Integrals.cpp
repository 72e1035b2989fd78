#include "Integrals.h"

#include <BRepGProp.hxx>

#include "GuardedFor.h"

namespace {

// Relative precision of the adaptive integration: the fixed-order default
// is off by 1e-3 on some freeform faces.
constexpr Standard_Real kPrecision = 1e-7;

}  // namespace

bool Integrals::Compute(const std::vector<TopoDS_Shape>& faces,
                        const std::vector<TopoDS_Shape>& solids,
                        const std::vector<TopoDS_Shape>& edges,
                        std::string& fault) {
  mySurfaces.assign(faces.size(), GProp_GProps());
  myVolumes.assign(solids.size(), GProp_GProps());
  myLengths.assign(edges.size(), GProp_GProps());
  const std::size_t afterFaces = faces.size();
  const std::size_t afterSolids = afterFaces + solids.size();
  return GuardedFor(
      afterSolids + edges.size(),
      [&](std::size_t i) {
        if (i < afterFaces) {
          BRepGProp::SurfaceProperties(faces[i], mySurfaces[i], kPrecision);
        } else if (i < afterSolids) {
          const std::size_t solid = i - afterFaces;
          BRepGProp::VolumeProperties(solids[solid], myVolumes[solid],
                                      kPrecision);
        } else {
          const std::size_t edge = i - afterSolids;
          BRepGProp::LinearProperties(edges[edge], myLengths[edge]);
        }
      },
      fault);
}
