#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIPROPERTIES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIPROPERTIES_H_

#include <Interface_InterfaceModel.hxx>
#include <Transfer_TransientProcess.hxx>
#include <unordered_map>
#include <vector>

#include "part/PmiItem.h"
#include "read/RecordGraph.h"

// Every item of every "pmi validation property" and "attribute validation
// property" of the STEP model, each with what the model's own data holds
// of it: its PMI and attributes counted by kind, its annotations' curves
// measured, the faces and edges a PMI element applies to measured on the
// shapes process transferred them to. Values are taken to millimetres with
// millimetresPerUnit (0: the lengths, areas and points are not evaluated).
// An item whose name the tool does not know, or that it cannot evaluate,
// says why. propertyTargets gives, by number, the element each property
// definition is about, for those the reader left unset; records are the
// file's, which its PMI and user attributes are counted from.
std::vector<PmiItem> ReadPmiProperties(
    const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    double millimetresPerUnit,
    const std::unordered_map<long, long>& propertyTargets,
    const RecordGraph& records);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMIPROPERTIES_H_
