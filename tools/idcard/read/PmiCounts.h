#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMICOUNTS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMICOUNTS_H_

#include <Interface_InterfaceModel.hxx>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The model's PMI counted by kind from the entity types it holds, in one
// pass: each count by the name of the validation property item that
// counts it ("number of geometric tolerances"), and its annotations, each
// a draughting callout or an annotation occurrence no callout holds. What
// the card says of a file's PMI and what check sets the items against.
class PmiCounts {
 public:
  explicit PmiCounts(const Handle(Interface_InterfaceModel) & model);

  // The count of an item's name; none for a name that counts nothing.
  std::optional<long> Count(const std::string& name) const;
  // The names of the semantic counts, and of the presentation's.
  static const std::vector<std::string>& SemanticNames();
  static const std::vector<std::string>& PresentationNames();
  // Whether the model holds dimensions, tolerances or datums.
  bool Semantic() const;
  // Whether it presents any annotation or saved view.
  bool Presented() const;
  // The model's annotations: the callouts and the occurrences of none.
  const std::vector<Handle(Standard_Transient)>& Annotations() const {
    return myAnnotations;
  }
  // Whether an entity is one annotation: a callout or an occurrence.
  static bool IsAnnotation(const Handle(Standard_Transient) & entity);

 private:
  void Entity(const Handle(Standard_Transient) & entity);

  std::map<std::string, long> myCounts;
  std::vector<Handle(Standard_Transient)> myAnnotations;
};

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMICOUNTS_H_
