#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_FACEMESH_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_FACEMESH_H_

#include <cstdint>
#include <string>
#include <vector>

namespace idcard {

// The triangles that show one face of a part, placed as the face stands in
// the part, in millimetres.
struct FaceMesh {
  std::string uid;               // the face element's
  std::vector<float> positions;  // x, y, z of each vertex
  // Three vertex indices a triangle, counter-clockwise seen from outside.
  std::vector<std::uint32_t> triangles;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_FACEMESH_H_
