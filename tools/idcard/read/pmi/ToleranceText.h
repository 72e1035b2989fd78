#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCETEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCETEXT_H_

#include <string>

#include "read/scan/RecordGraph.h"

namespace idcard {

// What the card says of a geometric tolerance, from the file's records, in
// every form, complex or simple: its magnitude in mm, its zone's form, its
// modifiers, unit size, area unit, maximum, unequal disposition, its place
// in a composite frame and its datums with their modifiers: "0.05 mm
// diametral zone, modifiers MMC, datums A B(MMC) C".
std::string ToleranceText(const RecordGraph& graph, long tolerance);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCETEXT_H_
