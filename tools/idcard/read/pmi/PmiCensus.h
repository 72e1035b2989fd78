#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICENSUS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICENSUS_H_

#include <Interface_InterfaceModel.hxx>
#include <StepRepr_CharacterizedDefinition.hxx>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "read/pmi/AnnotationFigures.h"
#include "read/pmi/PmiCounts.h"
#include "read/scan/RecordGraph.h"

namespace idcard {

// What a PMI or attribute validation property hangs on, as the model
// gives it: a product definition (or its shape) is a part; an assembly's
// usage of one, an instance; a shape aspect (a datum feature, ...) or a
// relationship of two (a dimensional location), a dimensional size or a
// geometric tolerance, an element of the geometry; a draughting callout or
// an annotation occurrence, an annotation.
struct PropertyOwner {
  enum class Level { None, Part, Instance, Geometry, Annotation };
  Level level = Level::None;
  Handle(Standard_Transient) entity;  // null where the reader gave none

  static PropertyOwner Of(const StepRepr_CharacterizedDefinition& definition);
};

// The file's PMI and user attributes, counted from its records
// (read/pmi/PmiCounts.h), and its annotations' figures, taken once for all the
// validation property items to be set against. A user attribute is an
// item of a representation of a property the file names "user defined
// attribute(s)", or of one a general property is associated with; not the
// semantic text of a PMI element, a property an annotation presents.
class PmiCensus {
 public:
  enum class AttributeType { Text, Real, Integer, Boolean, Measure };

  PmiCensus(const Handle(Interface_InterfaceModel) & model,
            const RecordGraph& records, double scale);

  // The file's count for a count item's name ("number of geometric
  // tolerances"); none for a name that is not one of them.
  std::optional<long> Count(const std::string& name) const {
    return myCounts.Count(name);
  }
  // What all the file's annotations add up to.
  const AnnotationFigures& Annotations() const { return myAnnotations; }
  // The user attributes the file gives owner, of one type (a real, or a
  // measure, a real in its unit): for a part, its own and those of the
  // aspects of its shape (its faces, edges, PMI elements).
  long Attributes(const Handle(Standard_Transient) & owner,
                  AttributeType type) const;
  long AttributesOf(long owner, AttributeType type) const;
  // The user attributes the file gives anything at one level.
  long AttributesAt(PropertyOwner::Level level) const;
  // Those it gives aspects that apply to edges or curves only.
  long AttributesOnCurves() const;

 private:
  void AddAttributes(const RecordGraph& records, long property);

  Handle(Interface_InterfaceModel) myModel;
  PmiCounts myCounts;
  AnnotationFigures myAnnotations;
  struct Held {
    long owner;  // the record the attribute is given to
    long part;   // the part that owner is, or is an element of; 0: none
    PropertyOwner::Level level;
    bool onCurves;  // an aspect of edges or curves only
    AttributeType type;
  };
  std::vector<Held> myAttributes;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PMICENSUS_H_
