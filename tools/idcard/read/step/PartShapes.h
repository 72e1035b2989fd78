#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTSHAPES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTSHAPES_H_

#include <TopoDS_Shape.hxx>
#include <vector>

namespace idcard {

// The shapes a StepPart's figures are measured on, kept beside it so that
// the part itself stays a plain value.
struct PartShapes {
  std::vector<TopoDS_Shape> elements;  // in the order of the part's elements
  // In the order of the part's validation targets, each placed as the file
  // took its properties.
  std::vector<TopoDS_Shape> targets;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_PARTSHAPES_H_
