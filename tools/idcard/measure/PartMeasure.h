#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_

#include <string>

#include "measure/Integrals.h"
#include "part/ProgressReport.h"
#include "part/StepPart.h"
#include "read/step/PartShapes.h"

namespace idcard {

// Measures every element and validation target of part on its shapes: each
// face, solid and edge is integrated once, and the figures of shells,
// solids, bodies and the part are composed from those of their faces
// (areas) and of their solids (volumes); a target's too, its faces and
// solids being the elements' own, placed as the target stands. An element
// or target without faces keeps the never-set values; one whose faces bound
// no solid has no volume (0), and its surface's centroid. Integrated to
// the relative precision. False, with in fault the failure, when Open
// CASCADE faulted on one of the shapes.
bool MeasurePart(const PartShapes& shapes, StepPart& part, std::string& fault,
                 const ProgressReport& progress,
                 double precision = Integrals::kDefaultPrecision);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_
