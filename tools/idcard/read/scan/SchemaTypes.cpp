#include "read/scan/SchemaTypes.h"

#include <RWStepAP214_GeneralModule.hxx>
#include <RWStepAP214_ReadWriteModule.hxx>
#include <StepGeom_GeometricRepresentationItem.hxx>
#include <StepRepr_ItemDefinedTransformation.hxx>
#include <StepRepr_MappedItem.hxx>
#include <StepRepr_PropertyDefinition.hxx>
#include <StepRepr_RepresentationMap.hxx>
#include <StepRepr_RepresentationRelationship.hxx>
#include <StepRepr_ShapeAspect.hxx>
#include <StepShape_ContextDependentShapeRepresentation.hxx>
#include <StepShape_ShapeDefinitionRepresentation.hxx>
#include <StepShape_ShapeRepresentation.hxx>
#include <StepShape_TopologicalRepresentationItem.hxx>
#include <TCollection_AsciiString.hxx>
#include <mutex>

namespace idcard {

namespace {

// The reader's own recognition of type names; its table is built on the
// first call, which the lock keeps to one thread.
std::mutex& TypesLock() {
  static std::mutex lock;
  return lock;
}

int CaseOf(const std::string& type) {
  static const Handle(RWStepAP214_ReadWriteModule) module =
      new RWStepAP214_ReadWriteModule();
  return module->CaseStep(TCollection_AsciiString(type.c_str()));
}

}  // namespace

bool IsKnownEntityType(const std::string& type) {
  const std::lock_guard<std::mutex> locked(TypesLock());
  return CaseOf(type) > 0;
}

bool IsShapeBearingType(const std::string& type) {
  static const Handle(RWStepAP214_GeneralModule) general =
      new RWStepAP214_GeneralModule();
  const std::lock_guard<std::mutex> locked(TypesLock());
  const int number = CaseOf(type);
  Handle(Standard_Transient) entity;
  if (number <= 0 || !general->NewVoid(number, entity) || entity.IsNull())
    return false;
  // Geometry and topology, what places and maps them, the shape
  // representations and what relates them, and what ties a shape or a
  // shape aspect to the product it is of.
  for (const Handle(Standard_Type) & kind :
       {STANDARD_TYPE(StepGeom_GeometricRepresentationItem),
        STANDARD_TYPE(StepShape_TopologicalRepresentationItem),
        STANDARD_TYPE(StepRepr_MappedItem),
        STANDARD_TYPE(StepRepr_RepresentationMap),
        STANDARD_TYPE(StepRepr_ItemDefinedTransformation),
        STANDARD_TYPE(StepShape_ShapeRepresentation),
        STANDARD_TYPE(StepRepr_RepresentationRelationship),
        STANDARD_TYPE(StepShape_ShapeDefinitionRepresentation),
        STANDARD_TYPE(StepShape_ContextDependentShapeRepresentation),
        STANDARD_TYPE(StepRepr_PropertyDefinition),
        STANDARD_TYPE(StepRepr_ShapeAspect)}) {
    if (entity->IsKind(kind)) return true;
  }
  return false;
}

}  // namespace idcard
