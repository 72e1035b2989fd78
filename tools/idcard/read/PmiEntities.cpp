/*
 * Scans a STEP model's entities once, telling them apart by their reader classes, and returns what
 * it holds of product and manufacturing information as one flag and two counts. Two local
 * predicates do the sorting, one for semantic types and one for drawn annotations.
 */
#include "read/PmiEntities.h"

#include <StepDimTol_Datum.hxx>
#include <StepDimTol_DatumFeature.hxx>
#include <StepDimTol_GeometricTolerance.hxx>
#include <StepShape_DimensionalLocation.hxx>
#include <StepShape_DimensionalSize.hxx>
#include <StepVisual_AnnotationOccurrence.hxx>
#include <StepVisual_AnnotationPlane.hxx>
#include <StepVisual_CameraModelD3.hxx>
#include <StepVisual_TessellatedAnnotationOccurrence.hxx>

namespace {

bool IsSemantic(const Handle(Standard_Transient) & entity) {
  return entity->IsKind(STANDARD_TYPE(StepShape_DimensionalSize)) ||
         entity->IsKind(STANDARD_TYPE(StepShape_DimensionalLocation)) ||
         entity->IsKind(STANDARD_TYPE(StepDimTol_GeometricTolerance)) ||
         entity->IsKind(STANDARD_TYPE(StepDimTol_DatumFeature)) ||
         entity->IsKind(STANDARD_TYPE(StepDimTol_Datum));
}

// An annotation plane is an occurrence too, but only carries the others.
bool IsAnnotation(const Handle(Standard_Transient) & entity) {
  return (entity->IsKind(STANDARD_TYPE(StepVisual_AnnotationOccurrence)) &&
          !entity->IsKind(STANDARD_TYPE(StepVisual_AnnotationPlane))) ||
         entity->IsKind(
             STANDARD_TYPE(StepVisual_TessellatedAnnotationOccurrence));
}

}  // namespace

PmiEntities PmiEntities::Of(const Handle(Interface_InterfaceModel) & model) {
  PmiEntities found;
  // A null model gives the defaults: no semantic PMI and zero counts.
  if (model.IsNull()) return found;
  // Entity numbers in an interface model run from 1 to NbEntities inclusive.
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (entity.IsNull()) continue;
    // Once set, the flag stays set and the type tests are skipped, but the two counts still need
    // the whole pass.
    found.semantic = found.semantic || IsSemantic(entity);
    found.annotations += IsAnnotation(entity) ? 1 : 0;
    found.views +=
        entity->IsKind(STANDARD_TYPE(StepVisual_CameraModelD3)) ? 1 : 0;
  }
  return found;
}
