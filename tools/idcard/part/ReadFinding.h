#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_READFINDING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_READFINDING_H_

#include <string>
#include <vector>

namespace idcard {

// One thing wrong with a STEP file's records, found before it is read or by
// the reader: the entity by its number (0 for the file's header or
// structure), its type as the file spells it, and what is wrong, in words;
// and whether the entity bears on the shape (the shape representations
// reach it), which is assumed where it cannot be told.
struct ReadFinding {
  long entity = 0;
  std::string type;
  std::string what;
  bool shape = true;

  // "#58 ORIENTED_EDGE: refers back to itself", or the what alone.
  std::string Text() const {
    if (entity == 0) return what;
    return "#" + std::to_string(entity) + (type.empty() ? "" : " " + type) +
           ": " + what;
  }
};

// The first of findings, and how many more there are: what a one-line
// message about a damaged file says.
inline std::string FindingsText(const std::vector<ReadFinding>& findings) {
  if (findings.empty()) return "";
  const std::size_t more = findings.size() - 1;
  return findings.front().Text() +
         (more > 0 ? " (and " + std::to_string(more) + " more findings)" : "");
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_READFINDING_H_
