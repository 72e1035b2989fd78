#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_SEMANTICPMI_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_SEMANTICPMI_H_

#include <Interface_InterfaceModel.hxx>
#include <TopoDS_Shape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <unordered_map>
#include <vector>

#include "part/PmiElement.h"
#include "part/StepPart.h"
#include "read/pmi/FilePmiElement.h"

namespace idcard {

// The shapes the transfer made of the geometric items PMI applies to, by
// entity number; an item with no shape (supplemental geometry, a curve
// set that is not the part's) is not there.
using PmiItemShapes = std::unordered_map<long, TopoDS_Shape>;

// Taken from the reader's model, while it is there.
PmiItemShapes ReadPmiItemShapes(const Handle(Interface_InterfaceModel) & model,
                                const Handle(Transfer_TransientProcess) &
                                    process,
                                const std::vector<FilePmiElement>& elements);

// The card's semantic PMI: each of elements with the faces and edges of
// part it applies to. elementShapes holds the shape of each of part's
// elements, in their order; a face of a part placed more than once is each
// of its placements. An element on no face or edge of the part (on
// supplemental geometry) is kept without UIDs.
std::vector<PmiElement> PlaceSemanticPmi(
    std::vector<FilePmiElement> elements, const PmiItemShapes& items,
    const StepPart& part, const std::vector<TopoDS_Shape>& elementShapes);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_SEMANTICPMI_H_
