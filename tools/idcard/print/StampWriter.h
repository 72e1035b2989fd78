#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_STAMPWRITER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_STAMPWRITER_H_

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "judge/rows/Property.h"
#include "part/StampAnchor.h"
#include "part/StepEdit.h"
#include "part/StepPart.h"

namespace idcard {

// Writes what was measured of a part as validation properties, new records
// of edit: for each anchor, its definition's volume, surface area and
// centroid on its PRODUCT_DEFINITION_SHAPE, its one solid's on a
// SHAPE_ASPECT of it, and an assembly's number of children and notional
// solids centroid, and the file's PMI counts where the anchor carries them;
// each a PROPERTY_DEFINITION linked by a PROPERTY_DEFINITION_REPRESENTATION
// to a REPRESENTATION in the context of the definition's shape, in the
// file's length unit. Another kind of property is another method of the
// same kind beside Geometric, Assembly and Pmi.
class StampWriter {
 public:
  // What was written: the target's name, the property and its value, in
  // the file's unit.
  struct Written {
    std::string target;
    Property property;
    std::string value;
  };

  // Values are given in the file's unit, millimetresPerUnit mm each (> 0).
  StampWriter(StepEdit& edit, double millimetresPerUnit, std::string unit);

  void Stamp(const StepPart& part, const std::vector<StampAnchor>& anchors);

  const std::vector<Written>& Properties() const { return myWritten; }

 private:
  void Geometric(long of, const StampAnchor& anchor,
                 const ValidationTarget& target);
  void Assembly(const StampAnchor& anchor, const ValidationTarget& target);
  void Pmi(const StampAnchor& anchor, const ValidationTarget& target);
  long SolidAspect(const StampAnchor& anchor);
  // Writes the property, its link and its representation of the items.
  void Link(const char* kind, const char* name, long of,
            const std::vector<long>& items, long context);
  long Count(const std::string& name, long value);
  long Point(const std::array<double, 3>& millimetres);
  long Measure(const char* name, const char* type, double value, long unit);
  std::string ShownPoint(const std::array<double, 3>& millimetres) const;
  long PowerOf(long lengthUnit, int power);

  StepEdit& myEdit;
  double myScale;
  std::string myUnit;
  std::map<std::pair<long, int>, long> myPowers;  // derived units made
  std::vector<Written> myWritten;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PRINT_STAMPWRITER_H_
