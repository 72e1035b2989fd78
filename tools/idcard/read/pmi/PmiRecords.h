#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIRECORDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIRECORDS_H_

#include <vector>

#include "read/pmi/FilePmiElement.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// The file's semantic PMI, read from its records: dimensions, then
// geometric tolerances, then datum features and targets, each in the
// file's order and numbered PMI-1, PMI-2, ..., with its kind, what the card
// says of it, and the geometric items it applies to.
std::vector<FilePmiElement> ReadPmiRecords(const RecordGraph& graph);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIRECORDS_H_
