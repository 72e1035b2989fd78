/*
 * Collects a model's annotation figures and user attributes, so that they can be counted by owner
 * or by level. The constructor does all the collecting: PmiCounts finds the annotations, and
 * UserAttributes files each typed attribute under the entity that PropertyOwner::Of names.
 * Attributes and AttributesAt then only count those entries and never go back to the model.
 */
#include "read/PmiCensus.h"

#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepRepr_DescriptiveRepresentationItem.hxx>
#include <StepRepr_IntegerRepresentationItem.hxx>
#include <StepRepr_MeasureRepresentationItem.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_PropertyDefinitionRepresentation.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ShapeAspect.hxx>
#include <StepRepr_ShapeAspectRelationship.hxx>
#include <StepRepr_ValueRepresentationItem.hxx>

#include "read/StepNames.h"

namespace {

template <typename Type>
bool IsA(const Handle(Standard_Transient) & entity) {
  // Subtypes count as well. The entity is dereferenced, so callers rule out null first.
  return entity->IsKind(STANDARD_TYPE(Type));
}

// The type of a user attribute, by the item that holds it; none for an
// item that holds none of them.
std::optional<PmiCensus::AttributeType> TypeOf(
    const Handle(StepRepr_RepresentationItem) & item) {
  using Type = PmiCensus::AttributeType;
  if (item.IsNull()) return std::nullopt;
  if (IsA<StepRepr_DescriptiveRepresentationItem>(item)) return Type::Text;
  if (IsA<StepRepr_IntegerRepresentationItem>(item)) return Type::Integer;
  if (IsA<StepRepr_MeasureRepresentationItem>(item)) return Type::Real;
  const auto value = Handle(StepRepr_ValueRepresentationItem)::DownCast(item);
  if (value.IsNull() || value->ValueComponentMember().IsNull())
    return std::nullopt;
  // The member's name is that of its measure type: "COUNT_MEASURE" contains "COUNT" and gives
  // Integer, while "LENGTH_MEASURE" matches none of the words and falls through to Real.
  const std::string kind = value->ValueComponentMember()->Name();
  if (kind.find("BOOLEAN") != std::string::npos ||
      kind.find("LOGICAL") != std::string::npos)
    return Type::Boolean;
  if (kind.find("INTEGER") != std::string::npos ||
      kind.find("COUNT") != std::string::npos)
    return Type::Integer;
  return Type::Real;
}

}  // namespace

PropertyOwner PropertyOwner::Of(
    const StepRepr_CharacterizedDefinition& definition) {
  PropertyOwner owner;
  owner.entity = definition.Value();
  if (owner.entity.IsNull()) return owner;
  if (const auto shape = definition.ProductDefinitionShape()) {
    const StepRepr_CharacterizedDefinition& of = shape->Definition();
    if (!of.ProductDefinition().IsNull() ||
        !of.ProductDefinitionRelationship().IsNull())
      return Of(of);
  }
  if (!definition.ProductDefinition().IsNull()) {
    owner.level = Level::Part;
  } else if (!definition.ProductDefinitionRelationship().IsNull()) {
    owner.level = Level::Instance;
  } else if (!definition.ShapeAspect().IsNull() ||
             !definition.ShapeAspectRelationship().IsNull()) {
    owner.level = Level::Geometry;
  }
  return owner;
}

PmiCensus::PmiCensus(const Handle(Interface_InterfaceModel) & model,
                     double scale)
    : myCounts(model) {
  for (const Handle(Standard_Transient) & annotation : myCounts.Annotations())
    myAnnotations.Add(AnnotationFigures::Of(annotation, scale));
  // Entity numbers start at 1. The model must not be null here.
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (!entity.IsNull() &&
        IsA<StepRepr_PropertyDefinitionRepresentation>(entity))
      UserAttributes(entity);
  }
}

void PmiCensus::UserAttributes(const Handle(Standard_Transient) & entity) {
  const auto link =
      Handle(StepRepr_PropertyDefinitionRepresentation)::DownCast(entity);
  const Handle(StepRepr_PropertyDefinition) property =
      link->Definition().PropertyDefinition();
  if (property.IsNull()) return;
  const std::string name = LowerText(property->Name());
  // The name is lowered first, so case does not matter; both singular and plural are accepted.
  if (name != "user defined attributes" && name != "user defined attribute")
    return;
  const PropertyOwner owner = PropertyOwner::Of(property->Definition());
  const Handle(StepRepr_Representation) held = link->UsedRepresentation();
  for (int i = 1;
       !held.IsNull() && !held->Items().IsNull() && i <= held->NbItems(); ++i) {
    if (const auto type = TypeOf(held->ItemsValue(i)))
      myAttributes.emplace(owner.entity.get(), Held{owner.level, *type});
  }
}

long PmiCensus::Attributes(const Handle(Standard_Transient) & owner,
                           AttributeType type) const {
  long count = 0;
  // Owners match by address, so pass the entity PropertyOwner::Of settles on: for an attribute set
  // on a part's shape, the product definition and not the shape.
  const auto held = myAttributes.equal_range(owner.get());
  for (auto it = held.first; it != held.second; ++it)
    count += it->second.type == type ? 1 : 0;
  return count;
}

long PmiCensus::AttributesAt(PropertyOwner::Level level) const {
  long count = 0;
  // This counts attributes, not owners: a part with three attributes adds 3 at its level.
  for (const auto& held : myAttributes)
    count += held.second.level == level ? 1 : 0;
  return count;
}
