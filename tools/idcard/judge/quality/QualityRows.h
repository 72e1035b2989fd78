#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYROWS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYROWS_H_

#include <TopoDS_Shape.hxx>
#include <optional>
#include <vector>

#include "judge/quality/QualityFinding.h"
#include "judge/quality/QualityLimits.h"
#include "judge/rows/Validation.h"
#include "part/StepPart.h"

namespace idcard {

// The part's findings (QualityCheck.h) on its shapes, one per element;
// none for a part read from an ID card, which has no shapes.
using QualityFound = std::optional<std::vector<QualityFinding>>;
QualityFound PartQuality(const StepPart& part,
                         const std::vector<TopoDS_Shape>& shapes,
                         const QualityLimits& limits);

// check --quality: a row for each finding, on the faces and edges it is
// about, failing or warning as the finding does; a passing row, on the
// part, for each criterion that found nothing. Each row states its limit.
// A part without shapes gets one row: its quality was not judged.
void AddQualityRows(Validation& validation, const StepPart& part,
                    const QualityFound& found, const QualityLimits& limits);

// Gives each element of part that a finding is about, and the solid it is
// on, the finding as "fail: KIND" or "warning: KIND", once each: what its
// card and the report's form carry.
void MarkFindings(StepPart& part, const QualityFound& found);

// compare --quality: for each kind of defect, before's findings against
// after's. Where after has it on more solids than before (a translation
// that broke a sound solid), the row fails (or warns, for a warning);
// where it has it on fewer, a note says what got better. A side without
// shapes gets one row: the quality was not compared.
void AddQualityComparison(Validation& validation, const StepPart& before,
                          const QualityFound& beforeFound,
                          const StepPart& after, const QualityFound& afterFound,
                          const QualityLimits& limits);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYROWS_H_
