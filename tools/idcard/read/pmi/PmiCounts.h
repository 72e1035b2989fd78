#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICOUNTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICOUNTS_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "part/PmiCategory.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// The file's PMI counted by kind from its records, in every form it writes
// them (a complex record counted once, by any of its parts): each count by
// the name of the validation property item that counts it ("number of
// geometric tolerances"), and its annotations, each a draughting callout
// or an annotation occurrence no callout holds. The one count the card,
// check and stamp give; an empty graph holds no PMI.
class PmiCounts {
 public:
  explicit PmiCounts(const RecordGraph& records);

  // The count of an item's name; none for a name that counts nothing.
  std::optional<long> Count(const std::string& name) const;
  // The names of the semantic counts, and of the presentation's.
  static const std::vector<std::string>& SemanticNames();
  static const std::vector<std::string>& PresentationNames();
  // The counts by the categories the card gives: sizes, locations,
  // tolerances, and the features and targets datums are set on.
  std::map<PmiCategory, int> Categories() const;
  // Whether the file holds dimensions, tolerances or datums.
  bool Semantic() const;
  // Whether it presents any annotation or saved view.
  bool Presented() const;
  // The numbers of the file's annotations: the callouts and the
  // occurrences of none, in the file's order.
  const std::vector<long>& Annotations() const { return myAnnotations; }
  // Whether a record is one annotation: a callout or an occurrence.
  static bool IsAnnotation(const RecordGraph& records, long number);

 private:
  void Annotate(const RecordGraph& records);

  std::map<std::string, long> myCounts;
  std::vector<long> myAnnotations;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICOUNTS_H_
