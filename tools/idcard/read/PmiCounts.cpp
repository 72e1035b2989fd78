#include "read/PmiCounts.h"

#include <StepDimTol_Datum.hxx>
#include <StepDimTol_DatumFeature.hxx>
#include <StepDimTol_DatumReference.hxx>
#include <StepDimTol_DatumReferenceCompartment.hxx>
#include <StepDimTol_DatumSystem.hxx>
#include <StepDimTol_DatumTarget.hxx>
#include <StepDimTol_GeometricTolerance.hxx>
#include <StepDimTol_GeometricToleranceRelationship.hxx>
#include <StepShape_AngularLocation.hxx>
#include <StepShape_AngularSize.hxx>
#include <StepShape_DimensionalLocation.hxx>
#include <StepShape_DimensionalSize.hxx>
#include <StepVisual_AnnotationOccurrence.hxx>
#include <StepVisual_AnnotationPlane.hxx>
#include <StepVisual_CameraModelD3.hxx>
#include <StepVisual_DraughtingCallout.hxx>
#include <StepVisual_TessellatedAnnotationOccurrence.hxx>
#include <set>

#include "read/StepNames.h"

namespace {

constexpr char kAnnotations[] = "number of annotations";
constexpr char kDatums[] = "number of datums";
constexpr char kSemantic[] = "number of semantic pmi elements";
constexpr char kViews[] = "number of views";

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
  return !related.IsNull() && LowerText(related->Name()) == "composite";
}

// An annotation occurrence that presents something: an annotation plane
// only holds others.
bool IsOccurrence(const Handle(Standard_Transient) & entity) {
  return (IsA<StepVisual_AnnotationOccurrence>(entity) &&
          !IsA<StepVisual_AnnotationPlane>(entity)) ||
         IsA<StepVisual_TessellatedAnnotationOccurrence>(entity);
}

// The kinds the model's entities are counted by, each by the name of the
// item that counts it.
struct CountedKind {
  const char* name;
  bool (*is)(const Handle(Standard_Transient) &);
};

const CountedKind kCountedKinds[] = {
    {"number of dimensional locations", IsA<StepShape_DimensionalLocation>},
    {"number of angular locations", IsA<StepShape_AngularLocation>},
    {"number of dimensional sizes", IsA<StepShape_DimensionalSize>},
    {"number of angular sizes", IsA<StepShape_AngularSize>},
    {"number of geometric tolerances", IsA<StepDimTol_GeometricTolerance>},
    {"number of composite tolerances", IsComposite},
    {"number of datum features", IsA<StepDimTol_DatumFeature>},
    {"number of datum targets", IsA<StepDimTol_DatumTarget>},
    {kDatums, IsA<StepDimTol_Datum>},
    {"number of datum systems", IsA<StepDimTol_DatumSystem>},
    {"number of datum references", IsDatumReference},
    {kViews, IsA<StepVisual_CameraModelD3>},
};

// The kinds "number of semantic pmi elements" adds up: the dimensions,
// the tolerances and the features datums are set on.
const char* const kSemanticKinds[] = {
    "number of dimensional locations", "number of dimensional sizes",
    "number of geometric tolerances", "number of datum features",
    "number of datum targets"};

// The names of the semantic counts: their sum first, then each kind's but
// the views, which the presentation has.
std::vector<std::string> NamesOfSemantic() {
  std::vector<std::string> names = {kSemantic};
  for (const CountedKind& kind : kCountedKinds) {
    if (std::string(kind.name) != kViews) names.push_back(kind.name);
  }
  return names;
}

}  // namespace

PmiCounts::PmiCounts(const Handle(Interface_InterfaceModel) & model) {
  for (const std::string& name : SemanticNames()) myCounts[name] = 0;
  for (const std::string& name : PresentationNames()) myCounts[name] = 0;
  std::vector<Handle(Standard_Transient)> occurrences;
  std::set<const Standard_Transient*> inCallouts;
  for (int i = 1; !model.IsNull() && i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (entity.IsNull()) continue;
    Entity(entity);
    if (IsOccurrence(entity)) occurrences.push_back(entity);
    const auto callout = Handle(StepVisual_DraughtingCallout)::DownCast(entity);
    if (callout.IsNull()) continue;
    // A draughting callout is one annotation, whatever it holds.
    myAnnotations.push_back(callout);
    for (int j = 1; !callout->Contents().IsNull() && j <= callout->NbContents();
         ++j)
      inCallouts.insert(callout->ContentsValue(j).Value().get());
  }
  for (const Handle(Standard_Transient) & occurrence : occurrences) {
    if (inCallouts.count(occurrence.get()) == 0)
      myAnnotations.push_back(occurrence);
  }
  myCounts[kAnnotations] = static_cast<long>(myAnnotations.size());
  for (const char* kind : kSemanticKinds) myCounts[kSemantic] += myCounts[kind];
}

void PmiCounts::Entity(const Handle(Standard_Transient) & entity) {
  for (const CountedKind& kind : kCountedKinds) {
    if (kind.is(entity)) ++myCounts[kind.name];
  }
}

std::optional<long> PmiCounts::Count(const std::string& name) const {
  // "datum references" counts what "number of datum references" does.
  const auto found = myCounts.find(
      name == "datum references" ? "number of datum references" : name);
  if (found == myCounts.end()) return std::nullopt;
  return found->second;
}

const std::vector<std::string>& PmiCounts::SemanticNames() {
  static const std::vector<std::string> names = NamesOfSemantic();
  return names;
}

const std::vector<std::string>& PmiCounts::PresentationNames() {
  static const std::vector<std::string> names = {kAnnotations, kViews};
  return names;
}

bool PmiCounts::Semantic() const {
  return myCounts.at(kSemantic) > 0 || myCounts.at(kDatums) > 0;
}

bool PmiCounts::Presented() const {
  return myCounts.at(kAnnotations) > 0 || myCounts.at(kViews) > 0;
}

bool PmiCounts::IsAnnotation(const Handle(Standard_Transient) & entity) {
  return IsA<StepVisual_DraughtingCallout>(entity) || IsOccurrence(entity);
}
