#include "read/PmiCensus.h"

#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepDimTol_Datum.hxx>
#include <StepDimTol_DatumFeature.hxx>
#include <StepDimTol_DatumReference.hxx>
#include <StepDimTol_DatumReferenceCompartment.hxx>
#include <StepDimTol_DatumSystem.hxx>
#include <StepDimTol_DatumTarget.hxx>
#include <StepDimTol_GeometricTolerance.hxx>
#include <StepDimTol_GeometricToleranceRelationship.hxx>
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
#include <StepShape_AngularLocation.hxx>
#include <StepShape_AngularSize.hxx>
#include <StepShape_DimensionalLocation.hxx>
#include <StepShape_DimensionalSize.hxx>
#include <StepVisual_AnnotationOccurrence.hxx>
#include <StepVisual_AnnotationPlane.hxx>
#include <StepVisual_CameraModelD3.hxx>
#include <StepVisual_DraughtingCallout.hxx>
#include <StepVisual_DraughtingCalloutElement.hxx>
#include <StepVisual_TessellatedAnnotationOccurrence.hxx>
#include <cctype>
#include <cstring>

#include "read/StepNames.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The kinds the model's entities are counted by, each by the name of the
// item that counts it.
struct CountedKind {
  const char* name;
  bool (*is)(const Handle(Standard_Transient) &);
};

template <typename Type>
bool IsA(const Handle(Standard_Transient) & entity) {
  return entity->IsKind(STANDARD_TYPE(Type));
}

// A datum reference: of a tolerance's older form, or a compartment of a
// datum system.
bool IsDatumReference(const Handle(Standard_Transient) & entity) {
  return IsA<StepDimTol_DatumReference>(entity) ||
         IsA<StepDimTol_DatumReferenceCompartment>(entity);
}

// Composite tolerances are related by a relationship the file names so.
bool IsComposite(const Handle(Standard_Transient) & entity) {
  const auto related =
      Handle(StepDimTol_GeometricToleranceRelationship)::DownCast(entity);
  return !related.IsNull() && Lower(TextOf(related->Name())) == "composite";
}

const CountedKind kCountedKinds[] = {
    {"number of dimensional locations", IsA<StepShape_DimensionalLocation>},
    {"number of angular locations", IsA<StepShape_AngularLocation>},
    {"number of dimensional sizes", IsA<StepShape_DimensionalSize>},
    {"number of angular sizes", IsA<StepShape_AngularSize>},
    {"number of geometric tolerances", IsA<StepDimTol_GeometricTolerance>},
    {"number of composite tolerances", IsComposite},
    {"number of datum features", IsA<StepDimTol_DatumFeature>},
    {"number of datum targets", IsA<StepDimTol_DatumTarget>},
    {"number of datums", IsA<StepDimTol_Datum>},
    {"number of datum systems", IsA<StepDimTol_DatumSystem>},
    {"number of datum references", IsDatumReference},
    {"number of views", IsA<StepVisual_CameraModelD3>},
};

// The kinds "number of semantic pmi elements" adds up: the dimensions,
// the tolerances and the features datums are set on.
const char* const kSemanticKinds[] = {
    "number of dimensional locations", "number of dimensional sizes",
    "number of geometric tolerances", "number of datum features",
    "number of datum targets"};

// An annotation occurrence that presents something: an annotation plane
// only holds others.
bool IsAnnotationOccurrence(const Handle(Standard_Transient) & entity) {
  return (IsA<StepVisual_AnnotationOccurrence>(entity) &&
          !IsA<StepVisual_AnnotationPlane>(entity)) ||
         IsA<StepVisual_TessellatedAnnotationOccurrence>(entity);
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

PropertyOwner PropertyOwner::OfElement(const Handle(Standard_Transient) &
                                       element) {
  PropertyOwner owner;
  owner.entity = element;
  if (element.IsNull()) return owner;
  if (IsA<StepVisual_DraughtingCallout>(element) ||
      IsAnnotationOccurrence(element)) {
    owner.level = Level::Annotation;
  } else if (IsA<StepDimTol_GeometricTolerance>(element) ||
             IsA<StepShape_DimensionalSize>(element) ||
             IsA<StepRepr_ShapeAspect>(element) ||
             IsA<StepRepr_ShapeAspectRelationship>(element)) {
    owner.level = Level::Geometry;
  }
  return owner;
}

PmiCensus::PmiCensus(const Handle(Interface_InterfaceModel) & model,
                     double scale)
    : myScale(scale) {
  for (int i = 1; i <= model->NbEntities(); ++i) Entity(model->Value(i));
  long annotations = myCounts["number of annotations"];
  for (const Handle(Standard_Transient) & occurrence : myOccurrences) {
    if (myInCallouts.count(occurrence.get()) != 0) continue;
    ++annotations;
    myAnnotations.Add(AnnotationFigures::Of(occurrence, myScale));
  }
  myCounts["number of annotations"] = annotations;
  long semantic = 0;
  for (const char* kind : kSemanticKinds) semantic += myCounts[kind];
  myCounts["number of semantic pmi elements"] = semantic;
  myCounts["datum references"] = myCounts["number of datum references"];
}

void PmiCensus::Entity(const Handle(Standard_Transient) & entity) {
  if (entity.IsNull()) return;
  for (const CountedKind& kind : kCountedKinds) {
    if (kind.is(entity)) ++myCounts[kind.name];
  }
  if (IsA<StepVisual_DraughtingCallout>(entity)) Callout(entity);
  if (IsAnnotationOccurrence(entity)) myOccurrences.push_back(entity);
  if (IsA<StepRepr_PropertyDefinitionRepresentation>(entity))
    UserAttributes(entity);
}

// A draughting callout is one annotation, whatever it holds.
void PmiCensus::Callout(const Handle(Standard_Transient) & entity) {
  const auto callout = Handle(StepVisual_DraughtingCallout)::DownCast(entity);
  ++myCounts["number of annotations"];
  myAnnotations.Add(AnnotationFigures::Of(callout, myScale));
  for (int i = 1; !callout->Contents().IsNull() && i <= callout->NbContents();
       ++i)
    myInCallouts[callout->ContentsValue(i).Value().get()] = true;
}

void PmiCensus::UserAttributes(const Handle(Standard_Transient) & entity) {
  const auto link =
      Handle(StepRepr_PropertyDefinitionRepresentation)::DownCast(entity);
  const Handle(StepRepr_PropertyDefinition) property =
      link->Definition().PropertyDefinition();
  if (property.IsNull()) return;
  const std::string name = Lower(TextOf(property->Name()));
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

std::optional<long> PmiCensus::Count(const std::string& name) const {
  const auto found = myCounts.find(name);
  if (found != myCounts.end()) return found->second;
  for (const CountedKind& kind : kCountedKinds) {
    if (name == kind.name) return 0;
  }
  return std::nullopt;
}

long PmiCensus::Attributes(const Handle(Standard_Transient) & owner,
                           AttributeType type) const {
  long count = 0;
  const auto held = myAttributes.equal_range(owner.get());
  for (auto it = held.first; it != held.second; ++it)
    count += it->second.type == type ? 1 : 0;
  return count;
}

long PmiCensus::AttributesAt(PropertyOwner::Level level) const {
  long count = 0;
  for (const auto& held : myAttributes)
    count += held.second.level == level ? 1 : 0;
  return count;
}
