/*
 * Pairs the value a STEP file states in its validation properties with what the tool finds for it
 * in the model. ReadPmiProperties walks the property representations, learns through Owners what
 * each property hangs on, and gives its items to ItemOf with one shared context. ItemOf looks the
 * name up in a table, reads the raw value in the form listed there and calls the row's evaluator.
 * A step that cannot go on leaves its reason in notChecked, so the item is still returned. The
 * census and the affected geometry are built once, at the first matching property.
 */
#include "read/PmiProperties.h"

#include <StepBasic_MeasureValueMember.hxx>
#include <StepBasic_MeasureWithUnit.hxx>
#include <StepDimTol_GeometricTolerance.hxx>
#include <StepGeom_CartesianPoint.hxx>
#include <StepRepr_DescriptiveRepresentationItem.hxx>
#include <StepRepr_IntegerRepresentationItem.hxx>
#include <StepRepr_MeasureRepresentationItem.hxx>
#include <StepRepr_PropertyDefinitionRepresentation.hxx>
#include <StepRepr_Representation.hxx>
#include <StepRepr_RepresentedDefinition.hxx>
#include <StepRepr_ValueRepresentationItem.hxx>
#include <optional>
#include <string>
#include <unordered_map>

#include "read/AffectedGeometry.h"
#include "read/PmiCensus.h"
#include "read/StepNames.h"

namespace {

using Form = PmiValue::Form;
using Level = PropertyOwner::Level;

// What an item is set against: the model's census, the faces and edges of
// its elements, and what the item's property hangs on.
struct ItemContext {
  // The three references are borrowed, so a context must not outlive the census, the geometry and
  // the owner that ReadPmiProperties holds while it reads one property.
  const PmiCensus& census;
  const AffectedGeometry& affected;
  const PropertyOwner& owner;
  std::string about;
  double scale;  // mm per the file's unit; 0 where it is not known
};

// What the tool found of an item, or why it found nothing.
struct Evaluation {
  // Either this is set and why is empty, as Found builds it, or this is empty and why holds the
  // reason, as Unevaluated builds it.
  std::optional<PmiValue> found;
  std::string why;
};

Evaluation Found(PmiValue value) { return {std::move(value), ""}; }
Evaluation Unevaluated(std::string why) {
  return {std::nullopt, std::move(why)};
}

// An item on an element it is not evaluated on: says what it hangs on.
Evaluation Elsewhere(const ItemContext& context, const std::string& what) {
  if (context.owner.entity.IsNull()) {
    return Unevaluated(
        "it hangs on an element of a type the reader does not resolve");
  }
  // With about "#120 DATUM" and what "the tool measures annotations", the reason reads "it hangs
  // on #120 DATUM; the tool measures annotations".
  return Unevaluated("it hangs on " + context.about + "; " + what);
}

using Evaluator = Evaluation (*)(const std::string& name, Form form,
                                 const ItemContext& context);

Evaluation ModelCount(const std::string& name, Form form,
                      const ItemContext& context) {
  // The count is dereferenced without a test, so a name the table gives to this evaluator must be
  // one the census counts.
  return Found(PmiValue::Number(form, *context.census.Count(name)));
}

// An annotation's figures, on the annotation; on the part, what all of its
// annotations add up to.
Evaluation AnnotationsFigure(const std::string& name, Form form,
                             const ItemContext& context) {
  if (context.owner.level != Level::Part &&
      context.owner.level != Level::Annotation) {
    return Elsewhere(context, "the tool measures annotations");
  }
  // The part takes the census's totals, while a single annotation is measured here from its own
  // entity at the context's scale.
  const AnnotationFigures all =
      context.owner.level == Level::Part
          ? context.census.Annotations()
          : AnnotationFigures::Of(context.owner.entity, context.scale);
  if (name == "number of segments")
    return Found(PmiValue::Number(form, all.Segments()));
  // A test for the prefix: "polyline centre point" takes the polyline figures, "tessellated curve
  // length" the tessellated ones.
  const bool polyline = name.rfind("polyline", 0) == 0;
  if (form == Form::Point)
    return Found(PmiValue::At(polyline ? all.PolylineCentre()
                                       : all.TessellatedCentre()));
  return Found(PmiValue::Number(
      form, polyline ? all.PolylineLength() : all.TessellatedLength()));
}

// These names have rows in the table so that the item gets this reason rather than being reported
// as unknown. The answer is the same whatever the property hangs on.
Evaluation NotReadByTheReader(const std::string&, Form, const ItemContext&) {
  return Unevaluated(
      "the reader does not read triangulated surface sets, which it counts");
}

// An annotation's text literals; the text a semantic element would be
// shown with is not composed.
Evaluation AnnotationText(const std::string&, Form,
                          const ItemContext& context) {
  // Unlike the annotation figures, a text has no total for the part, so a property on the part is
  // turned away too.
  if (context.owner.level != Level::Annotation)
    return Elsewhere(context, "the tool reads a text only on an annotation");
  const std::string text =
      AnnotationFigures::Of(context.owner.entity, context.scale).Text();
  if (text.empty())
    return Unevaluated("the annotation holds no text literal, only curves");
  return Found(PmiValue::Words(text));
}

Evaluation AffectedFigure(const std::string&, Form form,
                          const ItemContext& context) {
  if (context.owner.level != Level::Geometry) {
    return Elsewhere(context, "the tool measures the faces of a PMI element");
  }
  // The form alone chooses the measure: an area asks for the faces the element applies to, and the
  // other form, a length, for its edges.
  const std::optional<double> figure =
      form == Form::Area ? context.affected.Area(context.owner.entity)
                         : context.affected.CurveLength(context.owner.entity);
  if (!figure) {
    return Unevaluated(std::string("the element applies to no ") +
                       (form == Form::Area ? "face" : "edge") +
                       " the reader transferred");
  }
  return Found(PmiValue::Number(form, *figure));
}

// Gives a type only for the four names that count by value type. An empty result tells
// UserAttributes that the name counts by level instead.
std::optional<PmiCensus::AttributeType> AttributeTypeNamed(
    const std::string& name) {
  using Type = PmiCensus::AttributeType;
  if (name == "text user attributes") return Type::Text;
  if (name == "real user attributes") return Type::Real;
  if (name == "integer user attributes") return Type::Integer;
  if (name == "boolean user attributes") return Type::Boolean;
  return std::nullopt;
}

// By type on what the property hangs on; by level in the whole file.
Evaluation UserAttributes(const std::string& name, Form form,
                          const ItemContext& context) {
  if (const auto type = AttributeTypeNamed(name)) {
    return Found(PmiValue::Number(
        form, context.census.Attributes(context.owner.entity, *type)));
  }
  // Geometry is what remains after the two names tested here, so a further level name added to the
  // table needs its own case, or it would be counted as geometry.
  const Level level = name == "part user attributes"       ? Level::Part
                      : name == "instance user attributes" ? Level::Instance
                                                           : Level::Geometry;
  return Found(PmiValue::Number(form, context.census.AttributesAt(level)));
}

// The item names the tool knows, the form of their values, and how each is
// evaluated.
struct KnownItem {
  // Compared by exact equality with the item's text, so case and spacing count.
  const char* name;
  Form form;
  Evaluator evaluate;
};

// A new item takes one row here. Its form decides how the file's value is read, whether it is
// scaled and whether the length unit must be known, so it has to agree with the form its evaluator
// returns.
const KnownItem kKnownItems[] = {
    {"number of semantic pmi elements", Form::Count, ModelCount},
    {"number of dimensional locations", Form::Count, ModelCount},
    {"number of angular locations", Form::Count, ModelCount},
    {"number of dimensional sizes", Form::Count, ModelCount},
    {"number of angular sizes", Form::Count, ModelCount},
    {"number of geometric tolerances", Form::Count, ModelCount},
    {"number of composite tolerances", Form::Count, ModelCount},
    {"number of datum features", Form::Count, ModelCount},
    {"number of datum targets", Form::Count, ModelCount},
    {"number of datums", Form::Count, ModelCount},
    {"number of datum systems", Form::Count, ModelCount},
    {"number of datum references", Form::Count, ModelCount},
    {"datum references", Form::Count, ModelCount},
    {"number of annotations", Form::Count, ModelCount},
    {"number of views", Form::Count, ModelCount},
    {"polyline curve length", Form::Length, AnnotationsFigure},
    {"polyline centre point", Form::Point, AnnotationsFigure},
    {"tessellated curve length", Form::Length, AnnotationsFigure},
    {"tessellated curve centre point", Form::Point, AnnotationsFigure},
    {"number of segments", Form::Count, AnnotationsFigure},
    {"number of facets", Form::Count, NotReadByTheReader},
    {"tessellated surface area", Form::Area, NotReadByTheReader},
    {"tessellated surface centre point", Form::Point, NotReadByTheReader},
    {"equivalent unicode string", Form::Text, AnnotationText},
    {"affected area", Form::Area, AffectedFigure},
    {"affected curve length", Form::Length, AffectedFigure},
    {"text user attributes", Form::Count, UserAttributes},
    {"real user attributes", Form::Count, UserAttributes},
    {"integer user attributes", Form::Count, UserAttributes},
    {"boolean user attributes", Form::Count, UserAttributes},
    {"part user attributes", Form::Count, UserAttributes},
    {"instance user attributes", Form::Count, UserAttributes},
    {"geometry user attributes", Form::Count, UserAttributes},
};

// The pointer leads into the static table, so it stays valid for the whole run; null means the
// name is not listed.
const KnownItem* Known(const std::string& name) {
  for (const KnownItem& known : kKnownItems) {
    if (name == known.name) return &known;
  }
  return nullptr;
}

// An item's value as the file gives it: a number, a point, a text; none
// for an item that holds none of them.
struct RawValue {
  // RawOf sets at most one of the three, because its type tests form a single else-if chain.
  std::optional<double> number;
  std::optional<std::array<double, 3>> point;
  std::optional<std::string> text;
};

RawValue RawOf(const Handle(StepRepr_RepresentationItem) & item) {
  RawValue raw;
  // DownCast of a null handle gives null, so a null item passes through the whole chain and
  // returns with nothing set. ItemOf relies on this, as it reads the raw value before it tests the
  // item.
  if (const auto point = Handle(StepGeom_CartesianPoint)::DownCast(item)) {
    std::array<double, 3> at = {0, 0, 0};
    // Coordinates the point lacks stay 0 and those past the third are dropped: a point (5, 7) is
    // read as (5, 7, 0).
    for (int i = 1; i <= std::min(3, point->NbCoordinates()); ++i)
      at[static_cast<std::size_t>(i - 1)] = point->CoordinatesValue(i);
    raw.point = at;
  } else if (const auto measure =
                 Handle(StepRepr_MeasureRepresentationItem)::DownCast(item)) {
    // A measure item without its measure leaves the number unset, which ItemOf later reports as a
    // value not of the expected form.
    if (!measure->Measure().IsNull())
      raw.number = measure->Measure()->ValueComponent();
  } else if (const auto value =
                 Handle(StepRepr_ValueRepresentationItem)::DownCast(item)) {
    if (!value->ValueComponentMember().IsNull())
      raw.number = value->ValueComponentMember()->Real();
  } else if (const auto integer =
                 Handle(StepRepr_IntegerRepresentationItem)::DownCast(item)) {
    raw.number = integer->Value();
  } else if (const auto text = Handle(
                 StepRepr_DescriptiveRepresentationItem)::DownCast(item)) {
    raw.text = TextOf(text->Description());
  }
  return raw;
}

const char* FormName(Form form) {
  switch (form) {
    case Form::Count:
      return "a count";
    case Form::Length:
      return "a length";
    case Form::Area:
      return "an area";
    case Form::Point:
      return "a point";
    case Form::Text:
      return "a text";
  }
  // Reached only by a value outside the enumeration, since each form returns above.
  return "?";
}

// The file's value in the form its name says, in millimetres by scale;
// none where the item does not hold it.
std::optional<PmiValue> FileValue(const RawValue& raw, Form form,
                                  double scale) {
  switch (form) {
    case Form::Count:
      // A count has no unit and is taken as it stands.
      if (!raw.number) return std::nullopt;
      return PmiValue::Number(form, *raw.number);
    case Form::Length:
    case Form::Area:
      if (!raw.number) return std::nullopt;
      // An area takes the scale twice. At 25.4 mm per unit, a length of 2 becomes 50.8 and an area
      // of 2 becomes 2 x 645.16 = 1290.32.
      return PmiValue::Number(
          form, *raw.number * (form == Form::Area ? scale * scale : scale));
    case Form::Point:
      if (!raw.point) return std::nullopt;
      return PmiValue::At({(*raw.point)[0] * scale, (*raw.point)[1] * scale,
                           (*raw.point)[2] * scale});
    case Form::Text:
      if (!raw.text) return std::nullopt;
      return PmiValue::Words(*raw.text);
  }
  return std::nullopt;
}

// The value of an item the tool does not evaluate, as the file gives it.
PmiValue ShownValue(const RawValue& raw,
                    const Handle(StepRepr_RepresentationItem) & item) {
  // Count serves here as the form of a plain number. No scale is applied, so numbers and points
  // stay in the file's own unit.
  if (raw.number) return PmiValue::Number(Form::Count, *raw.number);
  if (raw.point) return PmiValue::At(*raw.point);
  if (raw.text) return PmiValue::Words(*raw.text);
  return PmiValue::Words(item.IsNull() ? "no item" : "a " + StepTypeName(item));
}

PmiItem ItemOf(const Handle(StepRepr_RepresentationItem) & item,
               const ItemContext& context, double scale) {
  PmiItem result;
  result.about = context.about;
  result.name = item.IsNull() ? "" : TextOf(item->Name());
  const RawValue raw = RawOf(item);
  // Set before any of the checks, so an item that returns early still shows what the file says;
  // the typed and scaled value replaces it further down.
  result.file = ShownValue(raw, item);
  if (item.IsNull()) {
    result.notChecked = "its representation holds no item";
    return result;
  }
  const KnownItem* known = Known(result.name);
  if (known == nullptr) {
    result.notChecked = "the tool does not know this item";
    return result;
  }
  // Only these forms depend on the length unit. Counts and texts go on to their evaluators even
  // when the scale is 0.
  const bool measured = known->form == Form::Length ||
                        known->form == Form::Area || known->form == Form::Point;
  // Tested before FileValue, which would otherwise multiply the file's figure by 0 and present
  // that as its value.
  if (measured && context.scale <= 0.0) {
    result.notChecked = "the file's length unit is not known";
    return result;
  }
  const std::optional<PmiValue> file = FileValue(raw, known->form, scale);
  if (!file) {
    result.notChecked =
        std::string("its value is not ") + FormName(known->form);
    return result;
  }
  result.file = *file;
  // From here the file's value has the right form, and the evaluator fills either the found value
  // or the reason.
  Evaluation evaluation = known->evaluate(result.name, known->form, context);
  result.found = std::move(evaluation.found);
  result.notChecked = std::move(evaluation.why);
  return result;
}

// What a property hangs on, in words: the part's product name, or the
// element by its entity.
std::string AboutText(const Handle(Interface_InterfaceModel) & model,
                      const Handle(StepRepr_PropertyDefinition) & property,
                      const PropertyOwner& owner) {
  // A part without a product name falls through and is described by its entity, like any other
  // element.
  if (owner.level == Level::Part) {
    const std::string name = ProductName(DefinitionOf(property));
    if (!name.empty()) return name;
  }
  if (owner.entity.IsNull()) return "an element the reader does not resolve";
  // A complex tolerance's reader type names its parts in short.
  const bool tolerance =
      owner.entity->IsKind(STANDARD_TYPE(StepDimTol_GeometricTolerance));
  // Gives a text such as "#57 GEOMETRIC_TOLERANCE", with the entity's number in the file's model.
  return "#" + std::to_string(EntityNumber(model, owner.entity)) + " " +
         (tolerance ? "GEOMETRIC_TOLERANCE" : StepTypeName(owner.entity));
}

// What a property is about: as the reader gives it, else the element of
// the number the file gives it (a tolerance, an annotation), which the
// reader does not take there.
class Owners {
 public:
  Owners(const Handle(Interface_InterfaceModel) & model,
         const std::unordered_map<long, long>& targets)
      : myModel(model), myTargets(targets) {}

  // Tries the definition the reader resolved first, then the target listed for the property's
  // number. If neither leads to an entity, the unresolved owner is returned, and its null entity
  // makes the evaluators that need an element say so.
  PropertyOwner Of(const Handle(StepRepr_PropertyDefinition) & property) {
    const PropertyOwner owner = PropertyOwner::Of(property->Definition());
    if (!owner.entity.IsNull()) return owner;
    const auto target = myTargets.find(EntityNumber(myModel, property));
    if (target == myTargets.end()) return owner;
    // The index over all entities is built at the first lookup that needs it and kept for later
    // ones, so a model whose owners all resolve does not pay for it. If two entities gave the same
    // number, emplace would keep the first.
    if (myByNumber.empty()) {
      for (int i = 1; i <= myModel->NbEntities(); ++i) {
        const Handle(Standard_Transient) entity = myModel->Value(i);
        myByNumber.emplace(EntityNumber(myModel, entity), entity);
      }
    }
    const auto element = myByNumber.find(target->second);
    return element == myByNumber.end()
               ? owner
               : PropertyOwner::OfElement(element->second);
  }

 private:
  Handle(Interface_InterfaceModel) myModel;
  // Held by reference, so the caller's map must outlive this object.
  const std::unordered_map<long, long>& myTargets;
  std::unordered_map<long, Handle(Standard_Transient)> myByNumber;
};

// Writes attribute only when the property is not null; it is true for an attribute validation
// property and false for the others.
bool IsPmiProperty(const Handle(StepRepr_PropertyDefinition) & property,
                   bool& attribute) {
  if (property.IsNull()) return false;
  attribute = Named(property->Name(), "attribute validation property");
  return attribute || Named(property->Name(), "pmi validation property");
}

}  // namespace

std::vector<PmiItem> ReadPmiProperties(
    const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    double millimetresPerUnit,
    const std::unordered_map<long, long>& propertyTargets,
    const RecordGraph& records) {
  std::vector<PmiItem> items;
  Owners owners(model, propertyTargets);
  // Left empty until a matching property turns up, because both are built from the whole model,
  // and a file without such properties needs neither.
  std::optional<PmiCensus> census;
  std::optional<AffectedGeometry> affected;
  for (int i = 1; i <= model->NbEntities(); ++i) {
    const auto link = Handle(
        StepRepr_PropertyDefinitionRepresentation)::DownCast(model->Value(i));
    if (link.IsNull()) continue;
    const Handle(StepRepr_PropertyDefinition) property =
        link->Definition().PropertyDefinition();
    bool attribute = false;
    if (!IsPmiProperty(property, attribute)) continue;
    if (!census) {
      census.emplace(model, records, millimetresPerUnit);
      affected.emplace(model, process);
    }
    const PropertyOwner owner = owners.Of(property);
    // One context serves the property's items, so the owner and its description are worked out
    // once per property.
    const ItemContext context{*census, *affected, owner,
                              AboutText(model, property, owner),
                              millimetresPerUnit};
    const Handle(StepRepr_Representation) held = link->UsedRepresentation();
    const int count =
        held.IsNull() || held->Items().IsNull() ? 0 : held->NbItems();
    // Runs at least once: with no items, ItemOf gets a null item and the property still yields one
    // entry saying that its representation is empty. With three items it runs three times.
    for (int j = 1; j <= std::max(count, 1); ++j) {
      PmiItem item = ItemOf(count == 0 ? nullptr : held->ItemsValue(j), context,
                            millimetresPerUnit);
      item.attribute = attribute;
      items.push_back(std::move(item));
    }
  }
  return items;
}
