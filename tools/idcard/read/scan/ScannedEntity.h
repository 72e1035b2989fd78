#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANNEDENTITY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANNEDENTITY_H_

#include <string>
#include <vector>

namespace idcard {

// One entity as the scan of a file's records found it: its number, its
// type (or a complex entity's parts) and the entities it refers to.
struct ScannedEntity {
  struct Reference {
    int argument;  // the record's argument it stands in; -1 deeper down
    long target;
  };

  long number = 0;
  std::vector<std::string> types;  // one, or a complex entity's parts
  std::vector<Reference> references;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_SCANNEDENTITY_H_
