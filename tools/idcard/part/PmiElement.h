#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIELEMENT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIELEMENT_H_

#include <string>
#include <vector>

namespace idcard {

// One semantic PMI element of a part: a dimension, a geometric tolerance or
// a datum feature, as the file states it, and the faces and edges it
// applies to.
struct PmiElement {
  std::string id;    // "PMI-1", numbered in the file's order
  std::string kind;  // "DIMENSIONAL_SIZE", "FLATNESS_TOLERANCE", ...
  // Its value and tolerance as the card gives them: "diameter 12.7
  // +0.05/-0.05 mm", "0.1 mm diametral zone, datums A B", "A".
  std::string text;
  std::vector<std::string> uids;  // of the part's faces and edges

  // What the card lists on each face and edge it applies to.
  std::string Line() const { return text.empty() ? kind : kind + " " + text; }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_PMIELEMENT_H_
