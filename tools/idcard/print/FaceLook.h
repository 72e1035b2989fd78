#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FACELOOK_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FACELOOK_H_

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// How the HTML report's view shows one face.
struct FaceLook {
  std::array<int, 3> own;     // the file's colour, sRGB, 0 to 255
  std::array<int, 3> colour;  // as the verdict shows it
  // Beyond tolerance itself, or under an element of a failing row, the
  // narrowest one that fails: a failing solid marks its faces, not its
  // part's other solids.
  bool failing = false;
  std::optional<double> deviation;  // the face's largest distance, where known
};

// The grey of a face the file gives no colour.
inline constexpr std::array<int, 3> kUncoloured = {178, 180, 184};

// The colours the faces of part show as their own, each once.
std::vector<std::array<int, 3>> OwnColoursOf(const StepPart& part);

// Every face of part by UID. A face with a deviation takes its colour from
// the scale that runs from its own colour (within tolerance) to failure, the
// colour that marks what is out of tolerance (at the largest deviation of
// the part), a face beyond tolerance always more than half way; a face
// without one shows failure where it fails, its own colour otherwise.
std::map<std::string, FaceLook> FaceLooksOf(
    const StepPart& part, const std::vector<std::string>& failingUids,
    const std::map<std::string, double>& deviations, double tolerance,
    const std::array<int, 3>& failure);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_FACELOOK_H_
