#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCHECK_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCHECK_H_

#include <TopoDS_Shape.hxx>
#include <vector>

#include "judge/quality/QualityFinding.h"
#include "judge/quality/QualityLimits.h"
#include "part/StepPart.h"

namespace idcard {

// What makes the part's solids unusable downstream although their measures
// hold: each solid checked for validity (the checker's every failing
// status), for free and non-manifold edges, for tolerances the importer
// inflated over gaps, for small edges and thin faces, and for faces that
// cross one another; and the solids the file declares that the reader made
// no solid of (a shell left open). shapes: one per element of part, in the
// order of its elements; none (a part from an ID card) finds nothing.
// Findings come solid by solid, criteria in order; a solid placed many
// times is checked once, its findings named on each placement.
std::vector<QualityFinding> FindQuality(const StepPart& part,
                                        const std::vector<TopoDS_Shape>& shapes,
                                        const QualityLimits& limits);

// A status of Open CASCADE's shape checker (BRepCheck_Status) in words, as
// the validity rows name it: "self intersecting wire".
const char* CheckStatusName(int status);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCHECK_H_
