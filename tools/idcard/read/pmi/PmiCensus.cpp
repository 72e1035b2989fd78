/*
 * Adds up the figures of a file's annotations and lists its user attributes, both at construction.
 * For the attributes, the constructor picks the properties that hold them and AddAttributes stores
 * one Held entry for each typed item, with its owner, its part, its level and whether it lies on
 * curves. The counting methods then filter that list and do not search the records again. The
 * helpers work on entity numbers, where 0 stands for none, while PropertyOwner::Of places an owner
 * from the STEP reader's own objects.
 */
#include "read/pmi/PmiCensus.h"

#include <StepBasic_ProductDefinition.hxx>
#include <StepBasic_ProductDefinitionRelationship.hxx>
#include <StepRepr_ProductDefinitionShape.hxx>
#include <StepRepr_ShapeAspect.hxx>
#include <StepRepr_ShapeAspectRelationship.hxx>
#include <algorithm>
#include <set>

#include "read/pmi/PmiGeometry.h"
#include "read/pmi/Presentations.h"
#include "read/step/StepNames.h"

namespace idcard {

namespace {

using Level = PropertyOwner::Level;
using Type = PmiCensus::AttributeType;

long Reference(const std::optional<Record>& record, const std::string& type,
               std::size_t index) {
  // A missing record, a missing argument and a value that is no reference all come out as 0, so
  // callers can chain lookups without a test between them.
  const RecordValue* value = record ? record->Argument(type, index) : nullptr;
  return value && value->kind == RecordValue::Kind::Reference ? value->reference
                                                              : 0;
}

bool IsAnyOf(const RecordGraph& records, long number,
             std::initializer_list<const char*> types) {
  for (const char* type : types) {
    if (records.Is(number, type)) return true;
  }
  return false;
}

bool IsPart(const RecordGraph& records, long number) {
  return IsAnyOf(
      records, number,
      {"PRODUCT_DEFINITION", "PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS"});
}

bool IsInstance(const RecordGraph& records, long number) {
  return IsAnyOf(
      records, number,
      {"NEXT_ASSEMBLY_USAGE_OCCURRENCE", "PRODUCT_DEFINITION_RELATIONSHIP",
       "PRODUCT_DEFINITION_USAGE", "ASSEMBLY_COMPONENT_USAGE",
       "SPECIFIED_HIGHER_USAGE_OCCURRENCE"});
}

// What a property is given to: its definition, where a product
// definition's shape stands for the definition (or the usage) it is of.
long OwnerOf(const RecordGraph& records, long property) {
  const long definition =
      Reference(records.Find(property), "PROPERTY_DEFINITION", 2);
  if (!records.Is(definition, "PRODUCT_DEFINITION_SHAPE")) return definition;
  const long of =
      Reference(records.Find(definition), "PRODUCT_DEFINITION_SHAPE", 2);
  // The shape itself stays the owner where it is of neither a part nor an instance, so the
  // property is not lost.
  return IsPart(records, of) || IsInstance(records, of) ? of : definition;
}

Level LevelOf(const RecordGraph& records, long owner) {
  // This test must come first: the last line takes every owner that is no part, instance or
  // annotation for geometry, and 0 would end up there.
  if (owner == 0) return Level::None;
  if (IsPart(records, owner)) return Level::Part;
  if (IsInstance(records, owner)) return Level::Instance;
  if (PmiCounts::IsAnnotation(records, owner)) return Level::Annotation;
  return Level::Geometry;
}

// The part an owner is, or whose shape its aspect is of; 0 where none. An
// aspect of any kind (a datum feature, a composite one) writes its shape
// second but one.
long PartOf(const RecordGraph& records, long owner) {
  if (IsPart(records, owner)) return owner;
  const std::optional<Record> record = records.Find(owner);
  const Record::Part* aspect =
      record ? record->Carrying("SHAPE_ASPECT") : nullptr;
  const RecordValue* shape =
      aspect && aspect->arguments.size() > 2 ? &aspect->arguments[2] : nullptr;
  if (!shape || shape->kind != RecordValue::Kind::Reference) return 0;
  // From the aspect to its shape, then to the definition that shape is of. The shape of an
  // instance gives 0, as only a part is wanted here.
  const long of =
      Reference(records.Find(shape->reference), "PRODUCT_DEFINITION_SHAPE", 2);
  return IsPart(records, of) ? of : 0;
}

bool IsCurveType(const std::string& type) {
  // Surfaces and faces are ruled out first because their names can hold a curve's word:
  // CURVE_BOUNDED_SURFACE would otherwise match by "CURVE".
  const bool surface = type.find("SURFACE") != std::string::npos ||
                       type.find("FACE") != std::string::npos;
  return !surface &&
         (type.find("EDGE") != std::string::npos ||
          type.find("CURVE") != std::string::npos || type == "LINE" ||
          type == "CIRCLE" || type == "ELLIPSE" || type == "POLYLINE");
}

// Whether an aspect applies to edges or curves only: what the file calls
// an edge's attribute.
bool OnCurves(const RecordGraph& records, long owner) {
  const std::vector<long> items = PmiGeometryItems(records, owner);
  // all_of is true for an empty list, so an aspect without items has to be ruled out first. A
  // single face among the edges makes the answer false.
  return !items.empty() &&
         std::all_of(items.begin(), items.end(), [&](long item) {
           const std::vector<std::string>& types = records.Types(item);
           return std::any_of(types.begin(), types.end(), IsCurveType);
         });
}

// The type of a user attribute, by the item that holds it; none for an
// item that holds none of them.
std::optional<Type> TypeOf(const RecordGraph& records, long item) {
  // The first match wins where an item has more than one of these types.
  if (records.Is(item, "DESCRIPTIVE_REPRESENTATION_ITEM")) return Type::Text;
  if (records.Is(item, "INTEGER_REPRESENTATION_ITEM")) return Type::Integer;
  if (records.Is(item, "BOOLEAN_REPRESENTATION_ITEM")) return Type::Boolean;
  if (records.Is(item, "MEASURE_REPRESENTATION_ITEM")) return Type::Measure;
  if (records.Is(item, "REAL_REPRESENTATION_ITEM")) return Type::Real;
  const std::optional<Record> record = records.Find(item);
  const RecordValue* value =
      record ? record->Argument("VALUE_REPRESENTATION_ITEM", 1) : nullptr;
  if (!value) return std::nullopt;
  // A general value item tells its type by the text of its value: COUNT_MEASURE gives Integer,
  // while LENGTH_MEASURE matches none of the words and falls to Real.
  const std::string& kind = value->text;
  if (kind.find("BOOLEAN") != std::string::npos ||
      kind.find("LOGICAL") != std::string::npos)
    return Type::Boolean;
  if (kind.find("INTEGER") != std::string::npos ||
      kind.find("COUNT") != std::string::npos)
    return Type::Integer;
  return Type::Real;
}

// The items of a representation, as its record lists them.
std::vector<long> ItemsOf(const RecordGraph& records, long representation) {
  std::vector<long> items;
  const std::optional<Record> record = records.Find(representation);
  if (!record) return items;
  // The items are the second argument. In a complex record the first part with a list in that
  // place is taken and the loop stops, so no later list is mixed in.
  for (const Record::Part& part : record->parts) {
    if (part.arguments.size() < 2 ||
        part.arguments[1].kind != RecordValue::Kind::List)
      continue;
    for (const RecordValue& item : part.arguments[1].items) {
      if (item.kind == RecordValue::Kind::Reference)
        items.push_back(item.reference);
    }
    break;
  }
  return items;
}

bool NamedUserAttribute(const RecordGraph& records, long property) {
  const std::optional<Record> record = records.Find(property);
  const RecordValue* name =
      record ? record->Argument("PROPERTY_DEFINITION", 0) : nullptr;
  if (!name || name->kind != RecordValue::Kind::Text) return false;
  // The whole name must match, in singular or plural; only its case is ignored.
  const std::string text = LowerText(name->text);
  return text == "user defined attributes" || text == "user defined attribute";
}

// Whether an annotation presents a property: a PMI element's semantic
// text, which its exporters do not count among the user attributes.
bool Presented(const RecordGraph& records, long property) {
  return !PresentationsOf(records, property).empty();
}

// The properties that hold user attributes, each once: those named so,
// and those a general property is associated with, but semantic texts.
std::set<long> AttributeProperties(const RecordGraph& records) {
  // One property can be both named as a user attribute and associated with a general property; the
  // set keeps its items from being counted twice.
  std::set<long> properties;
  for (long property : records.OfType("PROPERTY_DEFINITION")) {
    if (NamedUserAttribute(records, property)) properties.insert(property);
  }
  for (long association : records.OfType("GENERAL_PROPERTY_ASSOCIATION")) {
    // Argument 3 is what the association ties to the general property. It may be something other
    // than a property definition, which is then passed over.
    const long derived =
        Reference(records.Find(association), "GENERAL_PROPERTY_ASSOCIATION", 3);
    if (records.Is(derived, "PROPERTY_DEFINITION")) properties.insert(derived);
  }
  // The loop header does not advance the iterator because erase returns the next one; stepping on
  // from an erased element would be undefined.
  for (auto it = properties.begin(); it != properties.end();)
    it = Presented(records, *it) ? properties.erase(it) : std::next(it);
  return properties;
}

}  // namespace

PropertyOwner PropertyOwner::Of(
    const StepRepr_CharacterizedDefinition& definition) {
  PropertyOwner owner;
  owner.entity = definition.Value();
  if (owner.entity.IsNull()) return owner;
  // A shape gives way to the product definition or usage it is of, which then becomes the entity.
  // Where it is of neither, the shape stays the entity and none of the tests below sets a level.
  // The recursion goes one step, since what it is called with is no shape.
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
                     const RecordGraph& records, double scale)
    : myModel(model), myCounts(records) {
  const std::vector<long>& annotations = myCounts.Annotations();
  // The counts know annotations by record number, while AnnotationFigures needs the model's
  // entity, so the whole model is walked and each entity's number looked up in this set.
  const std::set<long> wanted(annotations.begin(), annotations.end());
  // Model positions run from 1 and are not record numbers, hence EntityNumber below. Without
  // annotations the walk is skipped altogether.
  for (int i = 1; !wanted.empty() && i <= model->NbEntities(); ++i) {
    const Handle(Standard_Transient) entity = model->Value(i);
    if (wanted.count(EntityNumber(model, entity)) > 0)
      myAnnotations.Add(AnnotationFigures::Of(entity, scale));
  }
  for (long property : AttributeProperties(records))
    AddAttributes(records, property);
}

void PmiCensus::AddAttributes(const RecordGraph& records, long property) {
  const long owner = OwnerOf(records, property);
  // What all items of the property share is worked out once. The type given here is only a
  // placeholder, replaced in each copy that is stored.
  const Level level = LevelOf(records, owner);
  const Held held{owner, PartOf(records, owner), level,
                  level == Level::Geometry && OnCurves(records, owner),
                  Type::Text};
  // The property does not refer to its values; a link record refers to both, so the property's
  // users are searched. A user that is no such link gives representation 0 and adds nothing.
  for (long link : records.Users(property)) {
    const long representation =
        Reference(records.Find(link), "PROPERTY_DEFINITION_REPRESENTATION", 1);
    for (long item : ItemsOf(records, representation)) {
      if (const auto type = TypeOf(records, item)) {
        myAttributes.push_back(held);
        myAttributes.back().type = *type;
      }
    }
  }
}

long PmiCensus::Attributes(const Handle(Standard_Transient) & owner,
                           AttributeType type) const {
  const long number = EntityNumber(myModel, owner);
  // 0 is turned away here because attributes without an owner or a part are stored with 0 in that
  // field, and would all match it.
  return number == 0 ? 0 : AttributesOf(number, type);
}

long PmiCensus::AttributesOf(long owner, AttributeType type) const {
  // A measure is a real, in its unit.
  const auto ofType = [type](AttributeType held) {
    // The rule runs one way: asking for Real counts measures too, asking for Measure does not
    // count reals. Counts by type must therefore not be summed, or a measure is counted twice.
    return held == type || (type == Type::Real && held == Type::Measure);
  };
  return static_cast<long>(std::count_if(
      myAttributes.begin(), myAttributes.end(), [&](const Held& held) {
        // A part is credited with its own attributes and those on its aspects: with one text on
        // part 10 and one on its aspect 20, asking for 10 gives 2 and for 20 gives 1. A part's own
        // attribute has 10 in both fields but still counts once.
        return ofType(held.type) && (held.owner == owner || held.part == owner);
      }));
}

long PmiCensus::AttributesAt(PropertyOwner::Level level) const {
  // Each attribute counts at the level of its direct owner alone, so one on an aspect is not
  // counted at Level::Part, although AttributesOf credits it to the part.
  return static_cast<long>(
      std::count_if(myAttributes.begin(), myAttributes.end(),
                    [level](const Held& held) { return held.level == level; }));
}

long PmiCensus::AttributesOnCurves() const {
  // These are among the attributes at Level::Geometry, since AddAttributes sets the flag at that
  // level only; adding the two counts would count them twice.
  return static_cast<long>(
      std::count_if(myAttributes.begin(), myAttributes.end(),
                    [](const Held& held) { return held.onCurves; }));
}

}  // namespace idcard
