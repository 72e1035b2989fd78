/*
 * Sets each item of the file's PMI and attribute validation properties beside what the tool itself
 * finds for it. ReadPmiProperties gathers the properties, builds the shared sources once and gives
 * each property to AddProperty, which finds its owner and passes its items to ItemOf. There the
 * item's name picks a row of kKnownItems: the row's form decides how the file's value is read, and
 * its evaluator computes the tool's value or says why there is none. The two values are stored
 * side by side, not compared here.
 */
#include "read/pmi/PmiProperties.h"

#include <optional>
#include <string>

#include "read/pmi/AffectedGeometry.h"
#include "read/pmi/ItemOwner.h"
#include "read/pmi/PmiCensus.h"
#include "read/pmi/Presentations.h"
#include "read/scan/ItemReading.h"
#include "read/scan/RecordLinks.h"
#include "read/step/ModelEntities.h"

namespace idcard {

namespace {

using Form = PmiValue::Form;
using Kind = ItemOwner::Kind;

// What the items are set against: the file's records, the reader's
// entities and shapes, and the model's census.
struct Sources {
  // The first four are references to objects local to ReadPmiProperties, so a Sources must not be
  // kept beyond that call.
  const RecordGraph& graph;
  const ModelEntities& entities;
  const PmiCensus& census;
  const AffectedGeometry& affected;
  // At 0, AnnotationsFigure refuses lengths and points but still counts segments.
  double scale;  // mm per the model's unit; 0 where it is not known
};

// What the tool found of an item, or why it found nothing.
struct Evaluation {
  // One of the two is filled: Found leaves why empty and Unevaluated leaves found without a value.
  // ItemOf moves both into the item as they are, so an evaluator that gives neither would leave an
  // unexplained gap.
  std::optional<PmiValue> found;
  std::string why;
};

Evaluation Found(PmiValue value) { return {std::move(value), ""}; }
Evaluation Unevaluated(std::string why) {
  return {std::nullopt, std::move(why)};
}

// Declared ahead because the evaluator's signature takes a KnownItem and a KnownItem holds an
// evaluator.
struct KnownItem;
using Evaluator = Evaluation (*)(const KnownItem& known, const Sources& from,
                                 const ItemOwner& owner);

// The item names the tool knows, the form of their values, the owners it
// evaluates them on, and how; an item it does not evaluate says why.
struct KnownItem {
  const char* name;
  Form form;
  Evaluator evaluate;  // null: not evaluated, for the reason in why
  // Used only where evaluate is null; an evaluator words its own reasons.
  const char* why;
};

// The caller's text finishes the sentence: "on a part" gives "it hangs on ...; the tool evaluates
// it on a part".
Evaluation Elsewhere(const ItemOwner& owner, const std::string& what) {
  return Unevaluated("it hangs on " + owner.about + "; the tool evaluates it " +
                     what);
}

// A callout, or an occurrence no callout holds: one annotation, as the
// part's count counts them.
bool IsOneAnnotation(const Sources& from, long item) {
  if (!PmiCounts::IsAnnotation(from.graph, item)) return false;
  for (const long user : from.graph.Users(item)) {
    for (const std::string& type : from.graph.Types(user)) {
      // Any type that ends in CALLOUT counts as a holder, such as DATUM_TARGET_CALLOUT, but not a
      // name that only contains the word. The size test must come first: for a shorter name size()
      // - 7 wraps round and compare would throw.
      if (type.size() >= 7 && type.compare(type.size() - 7, 7, "CALLOUT") == 0)
        return false;
    }
  }
  return true;
}

// The annotations a view's draughting model holds.
std::vector<long> ViewAnnotations(const Sources& from, long model) {
  std::vector<long> annotations;
  const std::optional<Record> record = from.graph.Find(model);
  const RecordValue* items =
      record ? record->Argument("REPRESENTATION", 1) : nullptr;
  // A complex record has a REPRESENTATION part of its own with the items second. A simple record
  // of a subtype has just one part, under the subtype's name, with the inherited arguments first,
  // so the items are again argument 1.
  if (items == nullptr && record && record->parts.size() == 1 &&
      record->parts.front().arguments.size() > 1)
    items = &record->parts.front().arguments[1];
  // An unreadable model and one without annotations both give an empty list, which the callers
  // count as 0.
  if (items == nullptr || items->kind != RecordValue::Kind::List)
    return annotations;
  for (const RecordValue& item : items->items) {
    if (item.kind == RecordValue::Kind::Reference &&
        IsOneAnnotation(from, item.reference))
      annotations.push_back(item.reference);
  }
  return annotations;
}

Evaluation PartCount(const KnownItem& known, const Sources& from,
                     const ItemOwner& owner) {
  if (owner.kind != Kind::Part) return Elsewhere(owner, "on a part");
  // The count is dereferenced unchecked, so a row may use PartCount only if PmiCounts holds a
  // count under exactly that row's name.
  return Found(PmiValue::Number(known.form, *from.census.Count(known.name)));
}

// On a part, all its annotations; on a view, those it holds.
Evaluation AnnotationCount(const KnownItem& known, const Sources& from,
                           const ItemOwner& owner) {
  // Views are handled first because PartCount refuses whatever is not a part.
  if (owner.kind == Kind::View) {
    return Found(PmiValue::Number(
        known.form,
        static_cast<double>(ViewAnnotations(from, owner.entity).size())));
  }
  return PartCount(known, from, owner);
}

Evaluation PresentationCount(const KnownItem& known, const Sources& from,
                             const ItemOwner& owner) {
  if (owner.kind != Kind::Semantic && owner.kind != Kind::Aspect)
    return Elsewhere(owner, "on a semantic PMI element");
  // An element that nothing presents is found with 0, not left unevaluated.
  return Found(PmiValue::Number(
      known.form,
      static_cast<double>(PresentationsOf(from.graph, owner.entity).size())));
}

// The curves of what an item hangs on: an annotation's, a view's
// annotations', or all the part's.
std::optional<AnnotationFigures> FiguresOf(const Sources& from,
                                           const ItemOwner& owner) {
  // The census has already added up all the file's annotations, so a part's figures are not built
  // again for each item.
  if (owner.kind == Kind::Part) return from.census.Annotations();
  if (owner.kind == Kind::Annotation)
    return AnnotationFigures::Of(from.entities.Of(owner.entity), from.scale);
  if (owner.kind != Kind::View) return std::nullopt;
  // A view without annotations returns empty figures rather than none: none means an owner of the
  // wrong kind, which AnnotationsFigure reports as such.
  AnnotationFigures figures;
  for (const long annotation : ViewAnnotations(from, owner.entity))
    figures.Add(
        AnnotationFigures::Of(from.entities.Of(annotation), from.scale));
  return figures;
}

Evaluation AnnotationsFigure(const KnownItem& known, const Sources& from,
                             const ItemOwner& owner) {
  // Lengths and points need the scale to be in millimetres; a number of segments does not, so it
  // passes even where the unit is unknown.
  if (from.scale <= 0.0 && known.form != Form::Count)
    return Unevaluated("the model's length unit is not known");
  const std::optional<AnnotationFigures> all = FiguresOf(from, owner);
  if (!all) return Elsewhere(owner, "on an annotation, a view or a part");
  const std::string name = known.name;
  // This name says neither polyline nor tessellated, so it has to be answered before the prefix is
  // looked at.
  if (name == "number of segments")
    return Found(PmiValue::Number(known.form, all->Segments()));
  // The start of the row's name picks the curves: "polyline centre point" takes the polylines, and
  // whatever does not start so is taken as tessellated. A row added for this evaluator must be
  // named accordingly.
  const bool polyline = name.rfind("polyline", 0) == 0;
  if (known.form == Form::Point) {
    const auto centre =
        polyline ? all->PolylineCentre() : all->TessellatedCentre();
    // A centre of curves that are not there: the file's own contradiction,
    // found as such rather than as a point.
    if (!centre) {
      const char* holder = owner.kind == Kind::Annotation ? "annotation"
                           : owner.kind == Kind::View     ? "view"
                                                          : "part";
      return Found(PmiValue::Nothing(
          std::string("the ") + holder + " holds no " +
          (polyline ? "polyline" : "tessellated") + " curve"));
    }
    return Found(PmiValue::At(*centre));
  }
  return Found(PmiValue::Number(
      known.form, polyline ? all->PolylineLength() : all->TessellatedLength()));
}

// An annotation's text literals; the text a semantic element would be
// shown with is not composed.
Evaluation AnnotationText(const KnownItem&, const Sources& from,
                          const ItemOwner& owner) {
  if (owner.kind != Kind::Annotation) {
    return Unevaluated("it hangs on " + owner.about +
                       "; the tool does not compose the text an element is "
                       "shown with, only reads an annotation's");
  }
  const std::string text =
      AnnotationFigures::Of(from.entities.Of(owner.entity), from.scale).Text();
  if (text.empty())
    return Unevaluated("the annotation holds no text literal, only curves");
  return Found(PmiValue::Words(text));
}

// The area of the elements' faces (or the length of their edges), each
// face once.
std::optional<double> FacesOnce(const Sources& from,
                                const std::vector<long>& elements, bool area) {
  return area ? from.affected.Area(elements)
              : from.affected.CurveLength(elements);
}

// The figure of the faces (or edges) an annotation stands for, as its
// exporters give it: those of the aspects its associations point at, once
// per association (an aspect two tolerances of a callout share is
// associated, and counted, twice); where it points at none, those of the
// elements it presents, each face once.
std::optional<double> AnnotationFigure(const Sources& from, long annotation,
                                       const std::vector<long>& elements,
                                       bool area) {
  const std::vector<long> aspects =
      AspectsAssociatedWith(from.graph, annotation);
  if (aspects.empty()) return FacesOnce(from, elements, area);
  return area ? from.affected.TotalArea(aspects)
              : from.affected.TotalCurveLength(aspects);
}

// The faces or edges of an element or aspect, each once; of an annotation,
// by AnnotationFigure.
Evaluation AffectedFigure(const KnownItem& known, const Sources& from,
                          const ItemOwner& owner) {
  std::vector<long> elements;
  // An element or aspect stands for itself, while an annotation is replaced by the elements it
  // presents. Only an annotation can therefore leave the list empty, which is why the reason given
  // below speaks of one.
  if (owner.kind == Kind::Semantic || owner.kind == Kind::Aspect)
    elements.push_back(owner.entity);
  else if (owner.kind == Kind::Annotation)
    elements = ElementsPresentedBy(from.graph, owner.entity);
  else
    return Elsewhere(owner,
                     "on a PMI element, a shape aspect or an annotation");
  if (elements.empty())
    return Unevaluated("the annotation presents no semantic PMI element");
  // The form alone tells the two items apart: "affected area" measures faces, and "affected curve
  // length" measures edges.
  const bool area = known.form == Form::Area;
  const std::optional<double> figure =
      owner.kind == Kind::Annotation
          ? AnnotationFigure(from, owner.entity, elements, area)
          : FacesOnce(from, elements, area);
  // No figure is kept apart from a figure of 0: it becomes a reason, so the file's value is not
  // set against a made-up zero.
  if (!figure) {
    return Unevaluated(std::string("it applies to no ") +
                       (area ? "face" : "edge") + " the reader transferred");
  }
  return Found(PmiValue::Number(known.form, *figure));
}

// None means the name does not name a type, and UserAttributes then goes on to the counts by
// level.
std::optional<PmiCensus::AttributeType> AttributeTypeNamed(
    const std::string& name) {
  using Type = PmiCensus::AttributeType;
  if (name == "text user attributes") return Type::Text;
  if (name == "real user attributes") return Type::Real;
  if (name == "integer user attributes") return Type::Integer;
  if (name == "boolean user attributes") return Type::Boolean;
  if (name == "measure value user attributes") return Type::Measure;
  return std::nullopt;
}

// By type on what the property hangs on; by level in the whole file.
Evaluation UserAttributes(const KnownItem& known, const Sources& from,
                          const ItemOwner& owner) {
  const std::string name = known.name;
  // A type count looks up the property's own owner. The counts further down ignore the owner, so
  // "part user attributes" gives the same number wherever it hangs.
  if (const auto type = AttributeTypeNamed(name)) {
    return Found(PmiValue::Number(
        known.form,
        from.census.Attributes(from.entities.Of(owner.entity), *type)));
  }
  // Edges are no level of their own in PropertyOwner, so they have a separate count.
  if (name == "edge user attributes")
    return Found(
        PmiValue::Number(known.form, from.census.AttributesOnCurves()));
  using Level = PropertyOwner::Level;
  // Whatever name is left falls to Geometry. With the present rows that is only "geometry user
  // attributes"; a new row for this evaluator needs its own case or it would be counted as
  // geometry.
  const Level level = name == "part user attributes"       ? Level::Part
                      : name == "instance user attributes" ? Level::Instance
                                                           : Level::Geometry;
  return Found(PmiValue::Number(known.form, from.census.AttributesAt(level)));
}

// These reasons go into the item's notChecked word for word, so each has to read as a clause that
// explains why an item was not checked.
constexpr const char* kTriangles =
    "the reader does not read triangulated surface sets, which it counts";
constexpr const char* kCameras =
    "the tool does not yet read saved views' cameras";
constexpr const char* kVisible =
    "the tool does not yet measure the geometry a view shows";
constexpr const char* kByKind =
    "the tool does not yet sort a view's annotations by what they present";
// PmiCounts also accepts the name "datum references", as a count. Here the item is a text, so it
// is not set against that count.
constexpr const char* kDatumText =
    "the tool does not yet compose a tolerance's datum references";

// Names are matched exactly, case included, as in "number of PMI presentation elements". They are
// more than labels: PartCount passes them to the census, and AnnotationsFigure and
// AttributeTypeNamed compare them again, so renaming a row means changing those too. The form must
// suit the evaluator, since it decides both how the file's value is read and which figure is
// computed.
const KnownItem kKnownItems[] = {
    {"number of semantic pmi elements", Form::Count, PartCount, ""},
    {"number of dimensional locations", Form::Count, PartCount, ""},
    {"number of angular locations", Form::Count, PartCount, ""},
    {"number of dimensional sizes", Form::Count, PartCount, ""},
    {"number of angular sizes", Form::Count, PartCount, ""},
    {"number of geometric tolerances", Form::Count, PartCount, ""},
    {"number of composite tolerances", Form::Count, PartCount, ""},
    {"number of datum features", Form::Count, PartCount, ""},
    {"number of datum targets", Form::Count, PartCount, ""},
    {"number of datums", Form::Count, PartCount, ""},
    {"number of datum systems", Form::Count, PartCount, ""},
    {"number of datum references", Form::Count, PartCount, ""},
    {"number of views", Form::Count, PartCount, ""},
    {"number of annotations", Form::Count, AnnotationCount, ""},
    {"number of PMI presentation elements", Form::Count, PresentationCount, ""},
    {"polyline curve length", Form::Length, AnnotationsFigure, ""},
    {"polyline centre point", Form::Point, AnnotationsFigure, ""},
    {"tessellated curve length", Form::Length, AnnotationsFigure, ""},
    {"tessellated curve centre point", Form::Point, AnnotationsFigure, ""},
    {"number of segments", Form::Count, AnnotationsFigure, ""},
    {"equivalent unicode string", Form::Text, AnnotationText, ""},
    {"affected area", Form::Area, AffectedFigure, ""},
    {"affected curve length", Form::Length, AffectedFigure, ""},
    {"number of facets", Form::Count, nullptr, kTriangles},
    {"tessellated surface area", Form::Area, nullptr, kTriangles},
    {"tessellated surface centre point", Form::Point, nullptr, kTriangles},
    {"saved view scale", Form::Count, nullptr, kCameras},
    {"saved view world coordinates", Form::Point, nullptr, kCameras},
    {"saved view camera coordinates", Form::Point, nullptr, kCameras},
    {"visible geometry surface area", Form::Area, nullptr, kVisible},
    {"visible geometry curve length", Form::Length, nullptr, kVisible},
    {"number of datum annotations", Form::Count, nullptr, kByKind},
    {"number of dimension annotations", Form::Count, nullptr, kByKind},
    {"number of tolerance annotations", Form::Count, nullptr, kByKind},
    {"number of other annotations", Form::Count, nullptr, kByKind},
    {"datum references", Form::Text, nullptr, kDatumText},
    {"text user attributes", Form::Count, UserAttributes, ""},
    {"real user attributes", Form::Count, UserAttributes, ""},
    {"integer user attributes", Form::Count, UserAttributes, ""},
    {"boolean user attributes", Form::Count, UserAttributes, ""},
    {"part user attributes", Form::Count, UserAttributes, ""},
    {"instance user attributes", Form::Count, UserAttributes, ""},
    {"geometry user attributes", Form::Count, UserAttributes, ""},
    {"edge user attributes", Form::Count, UserAttributes, ""},
    {"measure value user attributes", Form::Count, UserAttributes, ""},
};

// The pointer leads into the static table and stays valid; null means a name the tool does not
// know.
const KnownItem* Known(const std::string& name) {
  for (const KnownItem& known : kKnownItems) {
    if (name == known.name) return &known;
  }
  return nullptr;
}

// No row of the table has the form Nothing, so FileValue does not reach the "?".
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
    case Form::Nothing:
      break;
  }
  return "?";
}

// The file's value in the form its name says, in millimetres by its own
// unit or its context's; none, with why, where the item does not hold it.
std::optional<PmiValue> FileValue(const ItemValue& value, Form form,
                                  std::string& why) {
  std::optional<PmiValue> file;
  // A count is taken as the bare number, with no look at any unit.
  if (form == Form::Count && value.number)
    file = PmiValue::Number(form, *value.number);
  if (form == Form::Length || form == Form::Area) {
    const auto kind =
        form == Form::Area ? StepUnit::Kind::Area : StepUnit::Kind::Length;
    // The reason is set only where there is a number and no reading problem. A number for which
    // In(kind) gives nothing, under "polyline curve length", yields "its value is not a length in
    // a unit the tool knows".
    if (const std::optional<double> number = value.In(kind))
      file = PmiValue::Number(form, *number);
    else if (value.number && value.problem.empty())
      why = std::string("its value is not ") + FormName(form) +
            " in a unit the tool knows";
  }
  if (form == Form::Point) {
    if (const auto point = value.PointInMillimetres())
      file = PmiValue::At(*point);
    else if (value.point && value.problem.empty())
      why = "its point is in no length unit the tool knows";
  }
  if (form == Form::Text && value.text) file = PmiValue::Words(*value.text);
  // A reason set above is kept, then comes the reader's own problem, then a general one: a text
  // under "number of views" gives "its value is not a count". So whenever no value is returned,
  // why is filled.
  if (!file && why.empty())
    why = value.problem.empty()
              ? std::string("its value is not ") + FormName(form)
              : value.problem;
  return file;
}

// A finding on an item whose value cannot be read.
ReadFinding Unreadable(const ItemValue& value) {
  // Called only for a value with a problem, since that text ends the message.
  ReadFinding finding;
  finding.entity = value.entity;
  finding.type = value.type;
  finding.what =
      "a validation property item that cannot be read: " + value.problem;
  finding.shape = false;
  return finding;
}

// Each early return leaves the item with a reason in notChecked and no found value, so the caller
// can list it whatever happened.
PmiItem ItemOf(const ItemValue& value, const Sources& from,
               const ItemOwner& owner, std::vector<ReadFinding>& findings) {
  PmiItem result;
  result.about = owner.about;
  result.name = value.name;
  // The value as written stands in until it can be read in the row's form, so an item that stops
  // early still shows what the file says. A length of 2 inches is first held as the bare number 2
  // and later replaced by 50.8 mm.
  result.file = WrittenValue(value);
  const KnownItem* known = Known(value.name);
  if (known == nullptr) {
    result.notChecked = "the tool does not know this item";
    return result;
  }
  // Tested before the value is read, so an item the tool does not evaluate raises no finding about
  // its value.
  if (known->evaluate == nullptr) {
    result.notChecked = known->why;
    return result;
  }
  // A failed reading writes its reason straight into notChecked; a successful one leaves it empty.
  const std::optional<PmiValue> file =
      FileValue(value, known->form, result.notChecked);
  if (!file) {
    // Only a value the reader had a problem with becomes a finding. One that reads well but has
    // the wrong form is just left unchecked, with its reason.
    if (!value.problem.empty()) findings.push_back(Unreadable(value));
    return result;
  }
  result.file = *file;
  // This has to come before the evaluator: UserAttributes does not look at the owner's kind and
  // would count for an owner that is none.
  if (owner.kind == Kind::None) {
    result.notChecked = "it hangs on " + owner.about +
                        ", which is not a part, view, annotation or PMI "
                        "element";
    return result;
  }
  Evaluation evaluation = known->evaluate(*known, from, owner);
  result.found = std::move(evaluation.found);
  result.notChecked = std::move(evaluation.why);
  return result;
}

// The name of a property definition, where it names a PMI or attribute
// validation property; attribute says which.
bool IsPmiProperty(const RecordGraph& graph, long property, bool& attribute) {
  const std::optional<Record> record = graph.Find(property);
  const RecordValue* name =
      record ? record->Argument("PROPERTY_DEFINITION", 0) : nullptr;
  // Without a text name nothing is written to attribute, so the caller must set it beforehand.
  if (name == nullptr || name->kind != RecordValue::Kind::Text) return false;
  // Both names are compared exactly, so other spelling or capitals make it some other property.
  attribute = name->text == "attribute validation property";
  return attribute || name->text == "pmi validation property";
}

// The items of one property, each set against its owner.
void AddProperty(const Sources& from, long property, bool attribute,
                 std::vector<PmiItem>& items,
                 std::vector<ReadFinding>& findings) {
  // The owner depends on the property alone, so it is found once and shared by all items of all
  // its representations.
  const ItemOwner owner = OwnerOfProperty(from.graph, property);
  for (const long link : from.graph.Users(property)) {
    if (!from.graph.Is(link, "PROPERTY_DEFINITION_REPRESENTATION")) continue;
    // Argument 0 of the link is the property, argument 1 the representation that holds its items.
    const long representation = ReferenceOf(from.graph, link, 1);
    // Units come from each representation's own context, so two representations of one property
    // may be read in different units.
    const ContextUnits units =
        UnitsOfRepresentation(from.graph, representation);
    const std::vector<long> held =
        RepresentationItems(from.graph, representation);
    // A representation without items still adds one nameless entry, so that it shows in the result
    // instead of vanishing.
    if (held.empty()) {
      PmiItem empty;
      empty.about = owner.about;
      empty.attribute = attribute;
      empty.file = PmiValue::Words("no item");
      empty.notChecked = "its representation holds no item";
      items.push_back(std::move(empty));
    }
    for (const long item : held) {
      items.push_back(ItemOf(ReadItemValue(from.graph, item, units), from,
                             owner, findings));
      // ItemOf is not told which kind of property it works for, so the mark is set on the item
      // just added.
      items.back().attribute = attribute;
    }
  }
}

}  // namespace

// The number is given in the form of a count because it is still in the file's unit: as a length
// it would pass for millimetres. Where there is no number, point or text, the type's name stands
// for the value.
PmiValue WrittenValue(const ItemValue& value) {
  if (value.number) return PmiValue::Number(Form::Count, *value.number);
  if (value.point) return PmiValue::At(*value.point);
  if (value.text) return PmiValue::Words(*value.text);
  return PmiValue::Words(value.type.empty() ? "no item" : "a " + value.type);
}

std::vector<PmiItem> ReadPmiProperties(
    const RecordGraph& graph, const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    double millimetresPerUnit, std::vector<ReadFinding>& findings) {
  std::vector<PmiItem> items;
  std::vector<std::pair<long, bool>> properties;
  for (const long property : graph.OfType("PROPERTY_DEFINITION")) {
    // Reset for each property, since IsPmiProperty may return without setting it.
    bool attribute = false;
    if (IsPmiProperty(graph, property, attribute))
      properties.emplace_back(property, attribute);
  }
  // Leaves before the entity map, the census and the affected geometry are built, so a file
  // without such properties does not pay for them.
  if (properties.empty()) return items;
  const ModelEntities entities(model);
  const PmiCensus census(model, graph, millimetresPerUnit);
  const AffectedGeometry affected(graph, entities, process);
  // Everything it refers to is declared above it and lives until the loop is done.
  const Sources from{graph, entities, census, affected, millimetresPerUnit};
  for (const auto& [property, attribute] : properties)
    AddProperty(from, property, attribute, items, findings);
  return items;
}

// Includes the items the tool knows by name but does not evaluate, in the table's order.
std::vector<std::string> PmiItemNames() {
  std::vector<std::string> names;
  for (const KnownItem& known : kKnownItems) names.emplace_back(known.name);
  return names;
}

}  // namespace idcard
