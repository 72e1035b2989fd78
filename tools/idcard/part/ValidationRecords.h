#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_VALIDATIONRECORDS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_VALIDATIONRECORDS_H_

#include <vector>

#include "part/StepRecords.h"

namespace idcard {

// The records of a file's validation properties: each geometric, assembly,
// PMI or attribute validation property, the records that link it to its
// representation, those representations, and the items of theirs that no
// other record uses. The units they are measured in, and what they are
// properties of, are not among them. Empty when the file embeds none.
std::vector<long> ValidationRecords(const StepRecords& records);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_VALIDATIONRECORDS_H_
