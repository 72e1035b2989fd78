#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIGEOMETRY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIGEOMETRY_H_

#include <vector>

#include "read/scan/RecordGraph.h"

namespace idcard {

// The geometric items (faces, edges, ...) a PMI element applies to, by
// entity number, in the file's order and once each, as the file's records
// link them: the items its geometric item usages and item identified
// representation usages identify for it or its shape aspects (a
// tolerance's toleranced aspect, a size's aspect, both aspects of a
// location, a datum's features), composite shape aspects followed to their
// components, derived ones to the aspects they are derived from.
std::vector<long> PmiGeometryItems(const RecordGraph& graph, long element);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIGEOMETRY_H_
