#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_STEPPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_STEPPART_H_

#include <PyxIdCardModel/model/TypeOfElement.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the idcard tool learns of a STEP part: every element measured, with
// the presentation and names the file gives, ready to be filed in an ID card.

// The validation properties that the originating system embedded.
struct EmbeddedProperties {
  std::optional<double> volume;
  std::optional<double> area;
  std::optional<std::array<double, 3>> centroid;

  bool Any() const { return volume || area || centroid; }
};

struct MeasuredElement {
  std::string uid;
  std::string name;  // as the file gives it; empty when it gives none
  TypeOfElement kind = ElemPart;
  // Never-set values where a measure does not apply to the kind.
  double volume = -9999.0;
  double area = -9999.0;
  double length = -9999.0;
  std::array<double, 3> centroid = {-9999.0, -9999.0, -9999.0};
  double position[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  std::array<int, 3> color = {-9999, -9999, -9999};  // sRGB, 0 to 255
  unsigned char visible = 1;
  std::vector<std::string> children;  // their UIDs
  EmbeddedProperties embedded;
};

struct StepPart {
  std::string source;     // the file's name, without its folder
  std::string units;      // the file's length unit, as it names it
  std::string rootName;   // the product's name
  double diagonal = 0.0;  // of the part's bounding box
  // Entities that the reader could not parse or transfer (and roots that
  // gave no shape): a part read with failures is damaged.
  int readFailures = 0;
  // Why the part was read again without the names of its sub-shapes; empty
  // when they were read.
  std::string subShapeNamesFault;
  std::vector<MeasuredElement> elements;  // the part first

  int Count(TypeOfElement kind) const;
};

// Reports the progress of a long step: a phase name, the work done and the
// work to do (0 when not known).
using ProgressReport =
    std::function<void(const char* phase, long done, long total)>;

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_STEPPART_H_
