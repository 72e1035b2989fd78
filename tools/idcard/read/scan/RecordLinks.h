#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDLINKS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDLINKS_H_

#include <string>
#include <vector>

#include "read/scan/RecordGraph.h"

namespace idcard {

// The links the tool follows between a file's records.

// The entity a reference argument of an entity's part of this type (its
// first part where type is empty) names; 0 where it names none.
long ReferenceOf(const RecordGraph& graph, long entity, std::size_t index,
                 const std::string& type = "");

// The items a representation lists (simple, or the REPRESENTATION part of
// a complex one), by number.
std::vector<long> RepresentationItems(const RecordGraph& graph,
                                      long representation);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_RECORDLINKS_H_
