#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCEFORMS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCEFORMS_H_

#include <string>
#include <vector>

#include "read/scan/Record.h"

namespace idcard {

// The types a geometric tolerance is written as, and where each writes its
// own attributes: a complex record in that type's own part, a simple record
// of the type or of a subtype after the attributes of every supertype
// (POSITION_TOLERANCE(name, description, magnitude, aspect),
// GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT(name, description, magnitude,
// aspect, unit size)).

// Whether type is GEOMETRIC_TOLERANCE or one of its subtypes.
bool IsToleranceType(const std::string& type);

// The subtypes that name no kind of tolerance (a tolerance with a defined
// unit, with modifiers, ...): a simple record of one is a tolerance of no
// kind.
const std::vector<std::string>& KindlessToleranceTypes();

// Whether record is of type: has a part of it, or is a simple record of
// one of its subtypes.
bool IsOfToleranceType(const Record& record, const std::string& type);

// type's own attribute index in record (0 its first); null where record is
// not of type or writes no such attribute.
const RecordValue* OwnAttribute(const Record& record, const std::string& type,
                                std::size_t index);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_TOLERANCEFORMS_H_
