#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SEMANTICPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SEMANTICPMI_H_

#include <TDocStd_Document.hxx>
#include <TopoDS_Shape.hxx>
#include <vector>

#include "part/PmiElement.h"
#include "part/StepPart.h"

// The semantic PMI the reader put in the document (its GD&T table):
// dimensions, then geometric tolerances, then datum features, each with the
// faces and edges of part it applies to. elementShapes holds the shape of
// each of part's elements, in their order; a face of a part placed more
// than once is each of its placements.
std::vector<PmiElement> ReadSemanticPmi(
    const Handle(TDocStd_Document) & doc, const StepPart& part,
    const std::vector<TopoDS_Shape>& elementShapes);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SEMANTICPMI_H_
