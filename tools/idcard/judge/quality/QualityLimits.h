#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYLIMITS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYLIMITS_H_

namespace idcard {

// The limits of the quality criteria, stated once: the checks apply them,
// the rows and the help quote them. Each is a share of the part's
// bounding-box diagonal, so that a part and the same part in another unit
// are judged alike.
struct QualityLimits {
  // An edge or vertex tolerance over this is a gap the importer closed by
  // inflating it: the geometry is only that good there.
  static constexpr double kDefaultGapShare = 1e-3;
  // An edge shorter than this, or a face narrower, breaks meshing and
  // offsetting.
  static constexpr double kDefaultSmallShare = 1e-4;
  static constexpr double kDefaultThinShare = 1e-4;

  double gapShare = kDefaultGapShare;
  double smallShare = kDefaultSmallShare;
  double thinShare = kDefaultThinShare;

  double GapFor(double diagonal) const { return gapShare * diagonal; }
  double SmallFor(double diagonal) const { return smallShare * diagonal; }
  double ThinFor(double diagonal) const { return thinShare * diagonal; }
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_QUALITY_QUALITYLIMITS_H_
