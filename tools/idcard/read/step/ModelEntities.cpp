/*
 * Indexes the reader's entities by their number in the file once, on construction, so that each
 * later look-up is a single hash search.
 */
#include "read/step/ModelEntities.h"

#include "read/step/StepNames.h"

namespace idcard {

ModelEntities::ModelEntities(const Handle(Interface_InterfaceModel) & model) {
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    // emplace keeps the first entity if a number comes twice.
    myByNumber.emplace(EntityNumber(model, entity), entity);
  }
}

Handle(Standard_Transient) ModelEntities::Of(long number) const {
  const auto found = myByNumber.find(number);
  return found == myByNumber.end() ? Handle(Standard_Transient)()
                                   : found->second;
}

}  // namespace idcard
