#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIITEM_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIITEM_H_

#include <optional>
#include <string>

#include "part/PmiValue.h"

namespace idcard {

// One item of a "pmi validation property" or "attribute validation
// property" the file embeds, and what the tool found of it in the file's
// own data. An item the tool does not know, or cannot evaluate, has no
// found value and says why: it is never passed.
struct PmiItem {
  bool attribute = false;  // of an attribute validation property
  // Of a geometric validation property, an item that names no solid's
  // figure (an independent surface's, a bounding box's): never evaluated.
  bool geometric = false;
  // What the property hangs on: the part's product name, or a PMI element
  // or annotation by its entity ("#812 DRAUGHTING_CALLOUT").
  std::string about;
  std::string name;  // the item's name, as the file gives it
  // The file's value; for an item not evaluated, as much of it as was read
  // (a text of the value where it is not of the form its name says).
  PmiValue file;
  std::optional<PmiValue> found;
  std::string notChecked;  // why there is no found value; empty with one
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIITEM_H_
