/*
 * Counts the solids a STEP model declares by testing each entity's type, with no shape built;
 * entities are numbered from 1.
 */
#include "read/step/DeclaredSolids.h"

#include <StepShape_ManifoldSolidBrep.hxx>

namespace idcard {

int DeclaredSolids(const Handle(Interface_InterfaceModel) & model) {
  if (model.IsNull()) return 0;
  int solids = 0;
  for (int i = 1; i <= model->NbEntities(); ++i) {
    if (model->Value(i)->IsKind(STANDARD_TYPE(StepShape_ManifoldSolidBrep)))
      ++solids;
  }
  return solids;
}

}  // namespace idcard
