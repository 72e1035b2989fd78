#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ITEMOWNER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ITEMOWNER_H_

#include <string>

#include "read/scan/RecordGraph.h"

namespace idcard {

// What a PMI or attribute validation property hangs on, from the file's
// records: a part (its product definition, or that definition's shape), an
// instance of one in an assembly, a saved view (its draughting model), an
// annotation (a callout or an occurrence, also when the property names it
// through a characterized item within a representation), a semantic PMI
// element (a tolerance, a dimension, a datum, a datum feature or target),
// or another shape aspect.
struct ItemOwner {
  enum class Kind { None, Part, Instance, View, Annotation, Semantic, Aspect };

  Kind kind = Kind::None;
  // The part's product definition, the view's draughting model, the
  // annotation, the element; 0 where the property names no entity.
  long entity = 0;
  // As rows name it: the part's product name, else "#58
  // GEOMETRIC_TOLERANCE", "#1162 DRAUGHTING_CALLOUT", ...
  std::string about;
};

// The owner of the property definition of this number.
ItemOwner OwnerOfProperty(const RecordGraph& graph, long property);

// Whether an entity is a shape aspect that is no semantic PMI element
// itself (a face's aspect, a composite of them, a centre plane).
bool IsPlainAspect(const RecordGraph& graph, long entity);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_ITEMOWNER_H_
