#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_

#include <TopoDS_Shape.hxx>
#include <string>
#include <vector>

#include "StepPart.h"

// Measures every element of part, whose shapes are given in the order of
// its elements: each face, solid and edge is integrated once, and the
// figures of shells, solids, bodies and the part are composed from those of
// their faces (areas) and of their solids (volumes). An element without
// faces keeps the never-set values; one whose faces bound no solid has no
// volume (0), and its surface's centroid. False, with in fault the failure,
// when Open CASCADE faulted on one of the shapes.
bool MeasurePart(const std::vector<TopoDS_Shape>& shapes, StepPart& part,
                 std::string& fault, const ProgressReport& progress);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_MEASURE_PARTMEASURE_H_
