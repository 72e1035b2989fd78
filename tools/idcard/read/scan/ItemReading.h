#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMREADING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMREADING_H_

#include <vector>

#include "read/scan/ItemValue.h"
#include "read/scan/RecordGraph.h"
#include "read/scan/UnitReading.h"

namespace idcard {

// The one reader of a representation item's value, for every property
// kind: integer, real, value and measure items (simple or complex, a count
// written as a real, a measure with its own unit), descriptive items and
// points, their units from context where they carry none.
ItemValue ReadItemValue(const RecordGraph& graph, long item,
                        const ContextUnits& context);

// The values of a representation's items, in its order, each with its own
// unit or its context's.
std::vector<ItemValue> ReadRepresentationValues(const RecordGraph& graph,
                                                long representation);

// The kind of unit a measure type is in: LENGTH_MEASURE a length,
// AREA_MEASURE an area, ...; none for a count, a ratio or another.
std::optional<StepUnit::Kind> MeasureKind(const std::string& measure);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_ITEMREADING_H_
