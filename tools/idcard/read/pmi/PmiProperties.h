#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIPROPERTIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIPROPERTIES_H_

#include <Interface_InterfaceModel.hxx>
#include <Transfer_TransientProcess.hxx>
#include <string>
#include <vector>

#include "part/PmiItem.h"
#include "part/ReadFinding.h"
#include "read/scan/ItemValue.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// Every item of every "pmi validation property" and "attribute validation
// property" the file's records hold, each read as written
// (read/scan/ItemReading.h: its own unit or its context's) and set against what
// it hangs on (read/pmi/ItemOwner.h): a part's PMI and attributes counted by
// kind, a view's annotations, an annotation's curves, the faces and edges
// a semantic element or shape aspect applies to (or, for an annotation,
// the element it presents) measured on the shapes process transferred
// them to. The model's geometry is in millimetresPerUnit (0: not known, and
// annotations' curves are not measured). An item the tool does not know,
// or cannot evaluate, says why; one whose value cannot be read is also a
// finding.
std::vector<PmiItem> ReadPmiProperties(
    const RecordGraph& graph, const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    double millimetresPerUnit, std::vector<ReadFinding>& findings);

// The value of an item the tool does not evaluate, as the file writes it:
// a number, a point, a text, else the item's type.
PmiValue WrittenValue(const ItemValue& value);

// The item names the tool knows of these properties, each evaluated or
// not checked with its reason.
std::vector<std::string> PmiItemNames();

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIPROPERTIES_H_
