#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_LABELNAME_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_LABELNAME_H_

#include <TDF_Label.hxx>
#include <string>

namespace idcard {

// The name the file gives the label, in UTF-8 with its control characters
// made spaces; empty when it gives none.
std::string LabelName(const TDF_Label& label);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_LABELNAME_H_
