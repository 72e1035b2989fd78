/*
 * Resolves a solid's child UIDs to shells and theirs to faces, through an index whose positions
 * serve both the part's elements and the shapes.
 */
#include "measure/distance/SolidFaces.h"

#include <TopoDS.hxx>

namespace idcard {

SolidFaces::Index SolidFaces::IndexOf(const StepPart& part) {
  Index index;
  for (std::size_t i = 0; i < part.elements.size(); ++i)
    index[part.elements[i].uid] = i;
  return index;
}

SolidFaces SolidFaces::Of(const StepPart& part, const Index& index,
                          const std::vector<TopoDS_Shape>& shapes,
                          const MeasuredElement& solid) {
  SolidFaces faces;
  for (const std::string& shell : solid.children) {
    const auto found = index.find(shell);
    if (found == index.end()) continue;
    for (const std::string& uid : part.elements[found->second].children) {
      const auto face = index.find(uid);
      // A skipped face is left out of both lists, so faces[i] and elements[i] stay a pair.
      if (face == index.end() || face->second >= shapes.size() ||
          shapes[face->second].IsNull() ||
          shapes[face->second].ShapeType() != TopAbs_FACE)
        continue;
      faces.faces.push_back(TopoDS::Face(shapes[face->second]));
      // Points into part.elements, which must outlive the result unmoved.
      faces.elements.push_back(&part.elements[face->second]);
    }
  }
  return faces;
}

}  // namespace idcard
