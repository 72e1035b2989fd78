#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DATUMTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DATUMTEXT_H_

#include <string>
#include <vector>

#include "read/scan/RecordGraph.h"

namespace idcard {

// What the card says of the datums a tolerance refers to, from its datum
// systems (or older datum references), in their order, each datum with its
// modifiers, a common datum joined by "-": "A B(MMC) C(LMC)", "A-B". Datum
// systems are separated by "; ".
std::string DatumReferencesText(const RecordGraph& graph,
                                const std::vector<long>& references);

// The letter of the datum a datum feature or target relates to; empty
// where it relates to none.
std::string DatumLetter(const RecordGraph& graph, long feature);

// What the card says of a datum target: its datum's letter and target
// number, its shape and the sizes its parameters give: "A1 point",
// "K2 area, target length 10 mm, target width 5 mm".
std::string DatumTargetText(const RecordGraph& graph, long target);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DATUMTEXT_H_
