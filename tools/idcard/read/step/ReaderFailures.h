#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERFAILURES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERFAILURES_H_

#include <STEPControl_Reader.hxx>
#include <vector>

#include "part/ReadFinding.h"

namespace idcard {

// What the reader failed on in the file it read and transferred: each
// entity whose record did not parse or whose transfer failed, and each root
// that gave no shape (but a product definition given none to give: a
// material the part is made from), once, by the number the file gives it,
// its type as the file spells it and the reader's message. Of the records that
// did not parse, those among the damaged ones the check of the records found
// (damaged), where it found any; where no entity failed but the parser
// failed on the file, its messages stand for what it lost. Each is marked
// for whether it bears on the shape.
std::vector<ReadFinding> ReaderFailures(
    STEPControl_Reader& reader, const std::vector<ReadFinding>& damaged);

// Marks each finding for whether its entity bears on the shape: whether the
// shape representations, what relates and places them, and the product
// structure they belong to reach it. Presentation, validation properties
// and entities nothing shape-bearing refers to do not; an entity the model
// does not hold (the file itself, or a record the parser lost) is taken to.
void MarkShapeBearing(STEPControl_Reader& reader,
                      std::vector<ReadFinding>& findings);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERFAILURES_H_
