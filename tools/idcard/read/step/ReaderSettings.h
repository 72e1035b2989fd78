#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERSETTINGS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERSETTINGS_H_

#include <STEPCAFControl_Reader.hxx>

namespace idcard {

// Sets Open CASCADE's STEP reader as the tool reads: colours, names, layers
// and validation properties into the document and, with subShapeNames, the
// names of sub-shapes (a process-wide setting of the reader's). Anything
// that must read as the tool does calls it before the transfer.
void ApplyReaderSettings(STEPCAFControl_Reader& reader, bool subShapeNames);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_READERSETTINGS_H_
