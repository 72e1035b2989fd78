#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_HASFACES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_HASFACES_H_

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

namespace idcard {

// Whether the shape holds a face: wires and points have neither volume nor
// area to measure.
inline bool HasFaces(const TopoDS_Shape& shape) {
  return TopExp_Explorer(shape, TopAbs_FACE).More() == Standard_True;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_HASFACES_H_
