#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCRITERION_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCRITERION_H_

namespace idcard {

// What a quality finding is about, in the order the rows give them.
enum class QualityCriterion {
  Solid,         // a solid the file declares that the reader made no solid of
  Validity,      // the solid's topology and geometry are consistent
  Closed,        // no free and no non-manifold edge
  Gap,           // no edge or vertex tolerance over the gap limit
  Small,         // no edge shorter than the small limit
  Thin,          // no face narrower than the thin limit
  Intersection,  // no two faces of a solid cross or touch off their edges
};

inline constexpr QualityCriterion kQualityCriteria[] = {
    QualityCriterion::Solid,       QualityCriterion::Validity,
    QualityCriterion::Closed,      QualityCriterion::Gap,
    QualityCriterion::Small,       QualityCriterion::Thin,
    QualityCriterion::Intersection};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYCRITERION_H_
