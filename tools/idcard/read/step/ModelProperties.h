#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELPROPERTIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELPROPERTIES_H_

#include <STEPControl_Reader.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// The validation properties the reader leaves out of the document, read
// from the STEP model itself: each sub-assembly's "number of children" and
// "notional solids centroid", against its direct components; and the geometric
// properties of a part's solid (a shape aspect), which the reader files on the
// part's label together with the part's own, against the part's one solid (a
// part of several solids is left to the part's own rows). Adds them to
// targets, and to targetShapes the shape each is to be measured on (none for
// an assembly's, whose figures come from its components). Values are taken
// to millimetres with millimetresPerUnit; 0 leaves the points, volumes and
// areas out. A validation property whose representation gives no value is
// a finding, never passed over.
void AddModelProperties(STEPControl_Reader& reader,
                        const Handle(XCAFDoc_ShapeTool) & shapes,
                        double millimetresPerUnit,
                        std::vector<ValidationTarget>& targets,
                        std::vector<TopoDS_Shape>& targetShapes,
                        std::vector<ReadFinding>& findings);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_MODELPROPERTIES_H_
