#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RECORDEDFILE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RECORDEDFILE_H_

#include <string>

#include "part/FileDigest.h"

namespace idcard {

// A file a job read beside its inputs (a part file of an assembly), as its
// audit names it: the path it was read from, and its bytes then.
struct RecordedFile {
  std::string path;
  FileDigest digest;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_BATCH_RECORDEDFILE_H_
