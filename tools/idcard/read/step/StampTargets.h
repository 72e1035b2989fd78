#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STAMPTARGETS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STAMPTARGETS_H_

#include <STEPControl_Reader.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <vector>

#include "part/StampAnchor.h"
#include "part/StepPart.h"
#include "read/pmi/PmiCounts.h"

namespace idcard {

// What idcard stamp measures and where it writes it, read from the STEP
// model while it is there: each product definition whose shape has faces,
// by its PRODUCT_DEFINITION_SHAPE and the length unit of its shape's
// context, a target to be measured on its own shape unplaced; an
// assembly's children and the centroid of their notional solids, with
// millimetresPerUnit (0 leaves the centroid out); and a definition made of
// one solid that the file gives as an item, a target of its own for that
// solid; and where the file holds PMI, its counts (pmi), which check sets
// its items against, on the anchor of the file's own part. Adds to targets and
// targetShapes the targets, and to anchors where each goes, by its index in
// targets.
void AddStampTargets(STEPControl_Reader& reader,
                     const Handle(XCAFDoc_ShapeTool) & shapes,
                     double millimetresPerUnit, const PmiCounts& pmi,
                     std::vector<ValidationTarget>& targets,
                     std::vector<TopoDS_Shape>& targetShapes,
                     std::vector<StampAnchor>& anchors);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_STAMPTARGETS_H_
