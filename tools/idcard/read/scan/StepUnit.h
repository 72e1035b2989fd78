#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPUNIT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPUNIT_H_

#include <string>

namespace idcard {

// A unit a STEP file declares, as what it measures and the factor that
// takes a value in it to the tool's own unit of that kind: millimetres,
// square and cubic millimetres, radians; other kinds keep their own.
struct StepUnit {
  enum class Kind { Length, Area, Volume, Angle, SolidAngle, Other };

  Kind kind = Kind::Other;
  double factor = 1.0;
  std::string name;  // as the card says it: "mm", "inch", "mm2", "in2", "deg"

  double ToTool(double value) const { return value * factor; }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_SCAN_STEPUNIT_H_
