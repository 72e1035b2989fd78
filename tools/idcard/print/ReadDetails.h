#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_READDETAILS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_READDETAILS_H_

#include <string>
#include <vector>

#include "judge/rows/ValidationRow.h"
#include "print/JsonText.h"

namespace idcard {

// What a read row says of the file's failures, in each form the rows take.

// The row's cell: "missing files: ...", or how many entities failed and
// records were damaged, and whether that touches the shape.
std::string ReadText(const side::Read& read);

// The lines beneath a read row: each entity the row names, by number and
// type, with the reader's message and whether it bears on the shape, at
// most a few and then how many more; none for other rows.
std::vector<std::string> ReadLines(const ValidationRow& row);

// The side in JSON: counts, the entities named, the files missing.
Json ReadJson(const side::Read& read);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_READDETAILS_H_
