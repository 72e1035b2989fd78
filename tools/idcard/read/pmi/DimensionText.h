#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DIMENSIONTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DIMENSIONTEXT_H_

#include <string>

#include "read/scan/RecordGraph.h"

namespace idcard {

// What the card says of a dimension (a size or a location, linear or
// angular), from the file's records: what it measures, its nominal value or
// its limits, its plus/minus bounds, in one unit (mm, deg), its fit and
// the qualifiers of its value: "diameter 11.1252 +0.127/-0.127 mm",
// "diameter 12 mm, fit G6 hole", "linear distance 12.7 mm, NR2 0.3";
// "diameter, no value" where the file states none.
std::string DimensionText(const RecordGraph& graph, long dimension);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_DIMENSIONTEXT_H_
