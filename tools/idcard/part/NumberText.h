#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_NUMBERTEXT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_NUMBERTEXT_H_

#include <string>

namespace idcard {

// The finite number that the whole of text spells (as strtod reads it),
// without overflow; false for anything else. One reader for every number a
// person gives the tool: options and manifest cells alike.
bool ReadFiniteNumber(const std::string& text, double& value);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_NUMBERTEXT_H_
