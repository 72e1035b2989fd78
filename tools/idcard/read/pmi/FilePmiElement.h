#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_FILEPMIELEMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_FILEPMIELEMENT_H_

#include <vector>

#include "part/PmiElement.h"

namespace idcard {

// A semantic PMI element as the file's records give it: the card's element
// without its UIDs, and the geometric items it applies to by entity
// number, which the read maps to the part's faces and edges.
struct FilePmiElement {
  PmiElement element;
  long entity = 0;
  std::vector<long> items;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_FILEPMIELEMENT_H_
