#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREDSHAPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREDSHAPES_H_

#include <TopoDS_Shape.hxx>
#include <vector>

namespace idcard {

// The shapes of the elements of the two parts compared, each in the order
// of its part's elements, for the shape rows; a part read from an ID card
// has none.
struct ComparedShapes {
  std::vector<TopoDS_Shape> before;
  std::vector<TopoDS_Shape> after;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_COMPAREDSHAPES_H_
