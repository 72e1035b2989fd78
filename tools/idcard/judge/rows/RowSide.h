#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWSIDE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWSIDE_H_

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "judge/compare/LoneSolid.h"
#include "judge/compare/RigidPlacement.h"
#include "part/ReadFinding.h"

namespace idcard {

// What one side of a row holds, by what the row is about; the printers
// visit it (text, JSON, the HTML report's cells).
namespace side {

// A volume or an area, in mm.
struct Scalar {
  double value = 0.0;
};

// A centroid, or an assembly's notional centroid, in mm.
struct Point {
  std::array<double, 3> at = {0, 0, 0};
};

// How many: an assembly's components, a part's solids.
struct Count {
  long value = 0;
};

// How a file was read: whole on the expected side; on the other, how many
// entities failed and the first few of them the reader named, the external
// part files not found, what the check of its records found wrong, and
// whether any of that bears on the shape (a read that lost presentation
// alone still measured the whole shape).
struct Read {
  int failedEntities = 0;
  std::vector<ReadFinding> failures;
  std::vector<std::string> missingFiles;
  std::vector<ReadFinding> findings;
  bool shape = false;
};

// Whether there was geometry to measure: the expected side wants some, the
// other has none when the bounding box is empty.
struct Geometry {
  bool present = true;
};

// The side of a lone solid that holds it; the other side holds None.
struct Lone {
  LoneSolid solid;
};
struct None {};

// A scale factor between the two sides: 1 for the part as it is.
struct Scale {
  double factor = 1.0;
};

// How a side's solids are placed: before's as they are (the identity),
// after's by the rigid motion that maps before's centroids onto them.
struct Placement {
  RigidPlacement placement;
};

// The points a shape row sampled on one solid's boundary.
struct Sampled {
  long points = 0;
};

// A side read from an ID card, which holds no shape.
struct NoShape {};

// What a side states in words: a PMI element's value and tolerance and the
// faces it applies to, the file's text, or why the tool found nothing to
// set against it.
struct Text {
  std::string text;
};

// A quality criterion's side: what it allows, or what was found.
struct Quality {
  std::string text;
};

// What the side is about was never read: its part file was absent, so the
// tool measured nothing there. Never a deviation.
struct NotRead {};

}  // namespace side

using RowSide =
    std::variant<side::Scalar, side::Point, side::Count, side::Read,
                 side::Geometry, side::Lone, side::None, side::Scale,
                 side::Placement, side::Sampled, side::NoShape, side::NotRead,
                 side::Text, side::Quality>;

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_ROWS_ROWSIDE_H_
