#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_

#include <cstdio>

#include "Validation.h"

// The rows of a check or comparison, as a text table or as JSON. Both take
// their columns from one table, so that a column added there shows in both.

void PrintTable(std::FILE* out, const Validation& validation);
void PrintJson(std::FILE* out, const Validation& validation);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_VALIDATIONPRINTER_H_
