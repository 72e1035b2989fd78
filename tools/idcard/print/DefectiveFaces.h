#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_DEFECTIVEFACES_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_DEFECTIVEFACES_H_

#include <cstddef>
#include <set>
#include <string>

#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// The faces of part (the verdict's side s: 0 before or checked, 1 after)
// that a quality row (--quality) failing or warning is about: those it
// names, and those that hold the edges it names. The report shows them in
// a colour of their own.
std::set<std::string> DefectiveFaces(const StepPart& part,
                                     const Validation& verdict, std::size_t s);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_DEFECTIVEFACES_H_
