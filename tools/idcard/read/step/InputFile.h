#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_INPUTFILE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_INPUTFILE_H_

#include <string>

namespace idcard {

// Refuses, before anything opens it, what is not a regular file that can be
// read: a FIFO would block the reader and a device would never end. Gives
// false with a one-line cause in error.
bool IsReadableFile(const std::string& path, std::string& error);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_INPUTFILE_H_
