#include "read/pmi/PmiCounts.h"

#include <algorithm>
#include <set>

#include "read/step/StepNames.h"

namespace idcard {

namespace {

constexpr char kAnnotations[] = "number of annotations";
constexpr char kDatums[] = "number of datums";
constexpr char kSemantic[] = "number of semantic pmi elements";
constexpr char kViews[] = "number of views";
constexpr char kDatumReferences[] = "number of datum references";

using Types = std::vector<std::string>;

// The records with a part of any of these types, each once, in the file's
// order: a complex record is one element whichever parts it joins.
std::vector<long> OfAnyType(const RecordGraph& records, const Types& types) {
  std::set<long> numbers;
  for (const std::string& type : types) {
    const std::vector<long>& of = records.OfType(type);
    numbers.insert(of.begin(), of.end());
  }
  return {numbers.begin(), numbers.end()};
}

bool IsAny(const RecordGraph& records, long number, const Types& types) {
  return std::any_of(types.begin(), types.end(), [&](const std::string& type) {
    return records.Is(number, type);
  });
}

// Every form a tolerance is written in: its kinds, and the parts a complex
// one joins them with (a tolerance with a defined unit or area unit may
// name no kind of its own).
const Types kTolerances = {"GEOMETRIC_TOLERANCE",
                           "GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE",
                           "GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT",
                           "GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT",
                           "GEOMETRIC_TOLERANCE_WITH_MODIFIERS",
                           "GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE",
                           "MODIFIED_GEOMETRIC_TOLERANCE",
                           "UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE",
                           "ANGULARITY_TOLERANCE",
                           "CIRCULAR_RUNOUT_TOLERANCE",
                           "COAXIALITY_TOLERANCE",
                           "CONCENTRICITY_TOLERANCE",
                           "CYLINDRICITY_TOLERANCE",
                           "FLATNESS_TOLERANCE",
                           "LINE_PROFILE_TOLERANCE",
                           "PARALLELISM_TOLERANCE",
                           "PERPENDICULARITY_TOLERANCE",
                           "POSITION_TOLERANCE",
                           "ROUNDNESS_TOLERANCE",
                           "STRAIGHTNESS_TOLERANCE",
                           "SURFACE_PROFILE_TOLERANCE",
                           "SYMMETRY_TOLERANCE",
                           "TOTAL_RUNOUT_TOLERANCE"};

// A callout is one annotation, whatever it holds.
const Types kCallouts = {
    "DRAUGHTING_CALLOUT",           "LEADER_DIRECTED_CALLOUT",
    "PROJECTION_DIRECTED_CALLOUT",  "DIMENSION_CURVE_DIRECTED_CALLOUT",
    "STRUCTURED_DIMENSION_CALLOUT", "DATUM_FEATURE_CALLOUT",
    "DATUM_TARGET_CALLOUT",         "GEOMETRICAL_TOLERANCE_CALLOUT"};

// The occurrences that present something: an annotation plane only holds
// others.
const Types kOccurrences = {"ANNOTATION_OCCURRENCE",
                            "ANNOTATION_CURVE_OCCURRENCE",
                            "ANNOTATION_FILL_AREA_OCCURRENCE",
                            "ANNOTATION_POINT_OCCURRENCE",
                            "ANNOTATION_SYMBOL_OCCURRENCE",
                            "ANNOTATION_TEXT_OCCURRENCE",
                            "ANNOTATION_PLACEHOLDER_OCCURRENCE",
                            "DRAUGHTING_ANNOTATION_OCCURRENCE",
                            "TESSELLATED_ANNOTATION_OCCURRENCE"};

// The kinds the file's records are counted by, each by the name of the
// item that counts it and the types whose records it counts. A datum
// reference is a compartment of a datum system, or a tolerance's reference
// of the older form: a compartment's elements (a common datum "E-F") are
// one reference, as the files' "datum references" write them.
struct CountedKind {
  const char* name;
  Types types;
};

const CountedKind kCountedKinds[] = {
    {"number of dimensional locations",
     {"DIMENSIONAL_LOCATION", "DIMENSIONAL_LOCATION_WITH_PATH",
      "DIRECTED_DIMENSIONAL_LOCATION", "ANGULAR_LOCATION"}},
    {"number of angular locations", {"ANGULAR_LOCATION"}},
    {"number of dimensional sizes",
     {"DIMENSIONAL_SIZE", "DIMENSIONAL_SIZE_WITH_PATH", "ANGULAR_SIZE"}},
    {"number of angular sizes", {"ANGULAR_SIZE"}},
    {"number of geometric tolerances", kTolerances},
    {"number of datum features", {"DATUM_FEATURE"}},
    {"number of datum targets",
     {"DATUM_TARGET", "PLACED_DATUM_TARGET_FEATURE"}},
    {kDatums, {"DATUM"}},
    {"number of datum systems", {"DATUM_SYSTEM"}},
    {kDatumReferences, {"DATUM_REFERENCE", "DATUM_REFERENCE_COMPARTMENT"}},
    {kViews,
     {"CAMERA_MODEL_D3", "CAMERA_MODEL_D3_WITH_HLHSR",
      "CAMERA_MODEL_D3_MULTI_CLIPPING"}},
};

constexpr char kComposite[] = "number of composite tolerances";

// Composite tolerances are related by a relationship the file names so.
long CompositeTolerances(const RecordGraph& records) {
  long count = 0;
  for (long number : records.OfType("GEOMETRIC_TOLERANCE_RELATIONSHIP")) {
    const std::optional<Record> related = records.Find(number);
    const RecordValue* name =
        related ? related->Argument("GEOMETRIC_TOLERANCE_RELATIONSHIP", 0)
                : nullptr;
    if (name && name->kind == RecordValue::Kind::Text &&
        LowerText(name->text) == "composite")
      ++count;
  }
  return count;
}

// The kinds "number of semantic pmi elements" adds up: the dimensions,
// the tolerances and the features datums are set on.
const char* const kSemanticKinds[] = {
    "number of dimensional locations", "number of dimensional sizes",
    "number of geometric tolerances", "number of datum features",
    "number of datum targets"};

// The names of the semantic counts: their sum first, then each kind's.
const std::vector<std::string> kSemanticNames = {
    kSemantic,
    "number of dimensional locations",
    "number of angular locations",
    "number of dimensional sizes",
    "number of angular sizes",
    "number of geometric tolerances",
    kComposite,
    "number of datum features",
    "number of datum targets",
    kDatums,
    "number of datum systems",
    kDatumReferences};

}  // namespace

PmiCounts::PmiCounts(const RecordGraph& records) {
  for (const CountedKind& kind : kCountedKinds)
    myCounts[kind.name] =
        static_cast<long>(OfAnyType(records, kind.types).size());
  myCounts[kComposite] = CompositeTolerances(records);
  Annotate(records);
  myCounts[kAnnotations] = static_cast<long>(myAnnotations.size());
  myCounts[kSemantic] = 0;
  for (const char* kind : kSemanticKinds) myCounts[kSemantic] += myCounts[kind];
}

void PmiCounts::Annotate(const RecordGraph& records) {
  std::vector<long> annotations = OfAnyType(records, kCallouts);
  for (long occurrence : OfAnyType(records, kOccurrences)) {
    const std::vector<long>& users = records.Users(occurrence);
    const bool held = std::any_of(users.begin(), users.end(), [&](long user) {
      return IsAny(records, user, kCallouts);
    });
    if (!held && !records.Is(occurrence, "ANNOTATION_PLANE"))
      annotations.push_back(occurrence);
  }
  std::sort(annotations.begin(), annotations.end());
  myAnnotations = std::move(annotations);
}

bool PmiCounts::IsAnnotation(const RecordGraph& records, long number) {
  return IsAny(records, number, kCallouts) ||
         (IsAny(records, number, kOccurrences) &&
          !records.Is(number, "ANNOTATION_PLANE"));
}

std::optional<long> PmiCounts::Count(const std::string& name) const {
  // "datum references" counts what "number of datum references" does.
  const auto found =
      myCounts.find(name == "datum references" ? kDatumReferences : name);
  if (found == myCounts.end()) return std::nullopt;
  return found->second;
}

const std::vector<std::string>& PmiCounts::SemanticNames() {
  return kSemanticNames;
}

const std::vector<std::string>& PmiCounts::PresentationNames() {
  static const std::vector<std::string> names = {kAnnotations, kViews};
  return names;
}

std::map<PmiCategory, int> PmiCounts::Categories() const {
  const auto count = [this](const char* name) {
    return static_cast<int>(myCounts.at(name));
  };
  return {{PmiCategory::DimensionalSize, count("number of dimensional sizes")},
          {PmiCategory::DimensionalLocation,
           count("number of dimensional locations")},
          {PmiCategory::GeometricTolerance,
           count("number of geometric tolerances")},
          {PmiCategory::Datum, count("number of datum features") +
                                   count("number of datum targets")}};
}

bool PmiCounts::Semantic() const {
  return myCounts.at(kSemantic) > 0 || myCounts.at(kDatums) > 0;
}

bool PmiCounts::Presented() const {
  return myCounts.at(kAnnotations) > 0 || myCounts.at(kViews) > 0;
}

}  // namespace idcard
