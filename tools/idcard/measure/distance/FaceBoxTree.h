#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEBOXTREE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEBOXTREE_H_

#include <Bnd_Box.hxx>
#include <array>
#include <cstddef>
#include <functional>
#include <gp_Pnt.hxx>
#include <vector>

namespace idcard {

// A bounding-volume hierarchy over the boxes of a solid's faces: the
// nearest face to a point is found by visiting faces in the order of their
// boxes' distance, and stopping at the first box farther than the best
// distance found, so that a point costs a few faces, not all of them.
class FaceBoxTree {
 public:
  // Gives the exact distance from a point to face, or a larger number when
  // it is no nearer than bound.
  using FaceDistance = std::function<double(std::size_t face,
                                            const gp_Pnt& point, double bound)>;

  explicit FaceBoxTree(std::vector<Bnd_Box> boxes);

  // The least distance from point to the faces, infinity when there are
  // none; the search ends once a face lies within enough. When nearest is
  // given, the face it names (the one found nearest to a point close by) is
  // measured first, which bounds the search from the start, and it gets the
  // face found nearest.
  double Nearest(const gp_Pnt& point, const FaceDistance& distance,
                 double enough = 0.0, std::size_t* nearest = nullptr) const;

  // The distance from point to box; 0 inside it, infinity for a void box.
  static double BoxDistance(const Bnd_Box& box, const gp_Pnt& point);

 private:
  struct Node {
    Bnd_Box box;
    std::size_t first = 0;  // a leaf's faces, in myOrder
    std::size_t count = 0;  // 0 for an inner node
    std::array<std::size_t, 2> children = {0, 0};
  };

  std::size_t Build(std::size_t first, std::size_t count);

  std::vector<Bnd_Box> myBoxes;      // one a face
  std::vector<std::size_t> myOrder;  // the faces, leaf by leaf
  std::vector<Node> myNodes;         // the root first
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_DISTANCE_FACEBOXTREE_H_
