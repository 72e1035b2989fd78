#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_

#include <TopoDS_Shape.hxx>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "judge/Property.h"
#include "judge/ShapeDistance.h"
#include "judge/SolidPlacement.h"
#include "part/StepPart.h"

// The checks that show whether a part survived a translation: what the tool
// measures against the validation properties the file embeds (check), and
// one file's measures against another's (compare).

struct Tolerances {
  double relative = 1e-4;          // on volume and area
  std::optional<double> centroid;  // a distance; default 1e-4 of the diagonal
  std::optional<double> shape;     // a distance; default 1e-4 of the diagonal
};

// The shapes of the elements of the two parts compared, each in the order
// of its part's elements, for the shape rows; a part read from an ID card
// has none.
struct ComparedShapes {
  std::vector<TopoDS_Shape> before;
  std::vector<TopoDS_Shape> after;
};

// One compared property of one element. For volume and area the values are
// in expected[0] and actual[0] and the deviation is relative; for the
// centroid they are points and the deviation is their distance; for the read
// the count of failed entities is in actual[0] and in the deviation; for
// the solids, the two counts; for a missing or extra solid, its volume on its
// side and its centroid in where; for the scale, 1 and the factor; for the
// shape, the points sampled on each side (-1 for a side without shapes) and
// the distances in shape; for the placement, the one found in placement and
// how far it moves before's part in the deviation.
struct ValidationRow {
  std::string element;  // UID, and name where there is one
  Property property = Property::Volume;
  std::array<double, 3> expected = {0, 0, 0};
  std::array<double, 3> actual = {0, 0, 0};
  double deviation = 0.0;
  bool ok = true;
  std::array<double, 3> where = {0, 0, 0};
  std::string missingFiles;  // a read row's, comma-separated
  // Where a check row of an assembly fails: what the file's own properties
  // of its components imply, and whether the file's value departs from that
  // by more than the tolerance (the file contradicts itself).
  std::optional<std::array<double, 3>> implied;
  bool contradicts = false;
  // The elements the row is about, by UID, on each side (in check both are
  // the one part's); empty where the row is about no element of the card.
  std::vector<std::string> expectedUids;
  std::vector<std::string> actualUids;
  std::optional<ShapeDistance> shape;
  std::optional<SolidPlacement> placement;
};

// A solid that only one side of a comparison holds.
struct LoneSolid {
  std::string uid;
  std::string name;
  double volume;
  std::array<double, 3> centroid;
};

// How many elements of one kind the two sides of a comparison hold.
struct KindCount {
  TypeOfElement kind;
  int before;
  int after;
};

struct Validation {
  // What the two sides are called: "file" and "measured", or "before" and
  // "after".
  std::string expectedName;
  std::string actualName;
  std::vector<ValidationRow> rows;
  double centroidTolerance = 0.0;  // the one applied
  // compare with shapes only: the one applied to the shape rows, and to
  // each face's distance beneath them.
  std::optional<double> shapeTolerance;
  std::vector<std::string> notes;  // units, unmatched solids
  std::vector<KindCount> counts;   // compare only
  std::vector<LoneSolid> missing;  // compare only: before's, not in after
  std::vector<LoneSolid> extra;    // compare only: after's, not in before
  // compare only: where after looks like before scaled by a unit's factor
  // (its unit mislabelled), that factor; its solids were matched and
  // compared after scaling back.
  std::optional<double> scale;
  // compare only: where after's solids are placed otherwise than before's
  // (another origin or orientation), the rigid motion that maps before's
  // centroids onto after's; they were matched and compared placed back.
  std::optional<RigidPlacement> placement;

  bool Passed() const;
  // "fail" when a row failed; "unchecked" when there was no row to judge (a
  // file that embeds no validation properties), which is no pass; else
  // "pass".
  const char* Verdict() const;
};

// The part's and solids' measures against their embedded properties.
Validation CheckEmbedded(const StepPart& part, const Tolerances& tolerances);

// The part's and solids' measures in after against those in before, solids
// matched as MatchSolids does. A solid without a partner, a differing number
// of solids and a scale between the two fail, whatever the tolerances. With
// shapes, each matched pair of solids gets a shape row; where a side has no
// shapes, one failing shape row says so. The scale is sought on the whole
// part, and where it fits no factor, on the solids (SolidScale::Agreed);
// the placement as SolidPlacement::Find seeks it, on after scaled back: a
// placement row, failing where it is not the identity.
Validation CompareParts(const StepPart& before, const StepPart& after,
                        const Tolerances& tolerances,
                        const ComparedShapes* shapes = nullptr);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_VALIDATION_H_
