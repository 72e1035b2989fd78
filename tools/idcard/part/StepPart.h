#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPPART_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPPART_H_

#include <PyxIdCardModel/model/PyxNeverSet.h>
#include <PyxIdCardModel/model/TypeOfElement.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "part/PartPmi.h"
#include "part/PmiItem.h"
#include "part/ReadFinding.h"

namespace idcard {

// What the idcard tool learns of a STEP part: every element measured, with
// the presentation and names the file gives, ready to be filed in an ID card.

// The validation properties that the originating system embedded.
struct EmbeddedProperties {
  std::optional<double> volume;
  std::optional<double> area;
  std::optional<std::array<double, 3>> centroid;
  // An assembly's: how many direct components it has, and the centroid of
  // its notional solids (see ValidationTarget).
  std::optional<int> children;
  std::optional<std::array<double, 3>> notionalCentroid;

  bool Any() const {
    return volume || area || centroid || children || notionalCentroid;
  }
};

struct MeasuredElement {
  std::string uid;
  std::string name;  // as the file gives it; empty when it gives none
  TypeOfElement kind = ElemPart;
  // Never-set values where a measure does not apply to the kind.
  double volume = kPyxNeverSetMeasure;
  double area = kPyxNeverSetMeasure;
  double length = kPyxNeverSetMeasure;
  std::array<double, 3> centroid = {kPyxNeverSetMeasure, kPyxNeverSetMeasure,
                                    kPyxNeverSetMeasure};
  double position[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  std::array<int, 3> color = {kPyxNeverSetColor, kPyxNeverSetColor,
                              kPyxNeverSetColor};  // sRGB, 0 to 255
  unsigned char visible = 1;
  std::vector<std::string> children;  // their UIDs
  EmbeddedProperties embedded;
  // With --quality: what the quality check found on it, each as "fail: free
  // edges" or "warning: small edges", so that its card carries them.
  std::vector<std::string> quality;
};

// A product definition, instance or sub-shape of the file that carries
// validation properties, and what was measured of it.
struct ValidationTarget {
  // An instance by its path of instance names from the root
  // ("as1/rod-assembly_1/nut_2"), a definition by its product's name, a
  // sub-shape by its definition's name and its own.
  std::string name;
  EmbeddedProperties embedded;
  // For an assembly: what the properties the file embeds for its components
  // add up to at their placements (volumes and areas summed, centroids
  // weighted by volume), where every component has them.
  EmbeddedProperties implied;
  double volume = kPyxNeverSetMeasure;
  double area = kPyxNeverSetMeasure;
  std::array<double, 3> centroid = {kPyxNeverSetMeasure, kPyxNeverSetMeasure,
                                    kPyxNeverSetMeasure};
  int children = 0;  // direct components, for an assembly
  // For an assembly: the mean of the point (10, 10, 10), in the file's
  // length unit, placed by each direct component's placement. A notional
  // solid stands for each component whatever its shape, so the figure
  // checks the placements alone.
  std::array<double, 3> notionalCentroid = {
      kPyxNeverSetMeasure, kPyxNeverSetMeasure, kPyxNeverSetMeasure};
};

struct StepPart {
  std::string source;     // the file's name, without its folder
  std::string units;      // the file's length unit, as it names it
  std::string rootName;   // the product's name
  double diagonal = 0.0;  // of the part's bounding box
  // The relative precision its figures were integrated to; 0 where none
  // is known.
  double precision = 0.0;
  // How many entities the reader could not parse or transfer (and roots
  // that gave no shape): a part read with failures is damaged. failures
  // names them where the reader did (an ID card read back names none).
  int readFailures = 0;
  std::vector<ReadFinding> failures;
  // What the check of the file's records found wrong before it was read: a
  // part with findings is damaged too.
  std::vector<ReadFinding> findings;
  // The solids the file declares (its MANIFOLD_SOLID_BREP records): where
  // the reader made fewer, a solid was lost (a shell left open).
  int declaredSolids = 0;
  // The files an assembly keeps its parts in: those read from beside it, and
  // those missing there (their parts then hold no shape).
  std::vector<std::string> externalFiles;
  std::vector<std::string> missingFiles;
  // Those of the missing files that --search-path found, "NAME in FOLDER":
  // the part was then read with them.
  std::vector<std::string> foundFiles;
  // Where the part files read were read from: beside the assembly, as its
  // path leads there, or where --search-path found them. The audit digests
  // each, as their bytes decide the verdict as the assembly's do.
  std::vector<std::string> partFiles;
  // Why the part was read again without the names of its sub-shapes; empty
  // when they were read.
  std::string subShapeNamesFault;
  // Why the part was read again without its semantic PMI, which it then
  // lacks; empty when it was read (or the file holds none).
  std::string pmiFault;
  std::vector<MeasuredElement> elements;  // the part first
  std::vector<ValidationTarget> targets;  // in the order of the assembly
  // The items of the PMI and attribute validation properties, each with
  // what the file's own data holds of it.
  std::vector<PmiItem> pmiItems;
  PartPmi pmi;  // the semantic PMI, and the presentation's counts

  int Count(TypeOfElement kind) const;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_STEPPART_H_
