#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_STAMPANCHOR_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_STAMPANCHOR_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace idcard {

// Where the validation properties of one product definition of a STEP file
// go, by the numbers of the file's own entities, and which of the part's
// validation targets holds what was measured of it (its own shape,
// unplaced).
struct StampAnchor {
  std::size_t target = 0;  // in StepPart::targets
  long shape = 0;          // its PRODUCT_DEFINITION_SHAPE
  long context = 0;        // its shape's representation context
  long lengthUnit = 0;     // that context's length unit
  bool assembly = false;   // it has components: children and their centroid
  // The solid its shape is alone made of, when the file gives it as an item
  // of its own, and which target holds what was measured of it; 0 for none.
  long solid = 0;
  std::size_t solidTarget = 0;
  // The file's PMI counts, by the name of the item that gives each, as
  // check counts them: on the one definition that carries them for the
  // file, empty on the others and in a file without PMI.
  std::vector<std::pair<std::string, long>> pmiCounts;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_STAMPANCHOR_H_
