#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIWORDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIWORDS_H_

#include <string>

#include "read/scan/RecordGraph.h"

namespace idcard {

// The words the card uses for a modifier the file writes as an
// enumeration: MAXIMUM_MATERIAL_REQUIREMENT is "MMC", as a drawing's
// reader says it; one without a usual short name in lower-case words.
std::string PmiModifierWords(const std::string& enumeration);

// The qualifiers of a measure item, in the file's order and joined by
// ", ": those it carries itself and those a MEASURE_QUALIFICATION gives
// it (a value format "NR2 0.3", a type "MAXIMUM", a precision).
std::string PmiQualifiers(const RecordGraph& graph, long item);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMIWORDS_H_
