#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_LABELNAME_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_LABELNAME_H_

#include <TDF_Label.hxx>
#include <string>

// The name the file gives the label, as UTF-8 made safe to file; empty when
// it gives none (or for a null label).
std::string NameOf(const TDF_Label& label);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_LABELNAME_H_
