/*
 * Reads the geometric validation properties of a STEP file from its records and sorts their items
 * by name. DefinitionFigures gathers volume, area and centroid per product definition number, lets
 * a definition's own figures go before its aspects', and then moves the result from record numbers
 * to document labels through the model and the transfer process. UncheckedGeometricItems walks the
 * same properties and reports the items whose name stands for no solid's figure. Both share
 * EachItem for the walk and the name table for the decision, so an item is either offered to the
 * figures or reported.
 */
#include "read/step/GeometricProperties.h"

#include <StepBasic_ProductDefinition.hxx>
#include <TDF_Tool.hxx>
#include <optional>

#include "read/pmi/ItemOwner.h"
#include "read/pmi/PmiProperties.h"
#include "read/scan/ItemReading.h"
#include "read/scan/RecordLinks.h"
#include "read/step/DefinitionShapes.h"
#include "read/step/ModelEntities.h"

namespace idcard {

namespace {

constexpr const char* kSurfaces =
    "the tool does not yet measure independent surfaces";
constexpr const char* kCurves =
    "the tool does not yet measure independent curves";
constexpr const char* kPoints =
    "the tool does not yet measure independent points";
constexpr const char* kBox = "the tool does not yet measure bounding boxes";
constexpr const char* kWetted = "the tool does not yet measure wetted areas";

// Names are compared exactly, case included. Each Other entry needs a reason, because
// WhyNotChecked hands it on as the item's explanation; the entries that name a figure leave it
// empty.
const std::vector<GeometricItemName> kNames = {
    {"volume measure", SolidFigure::Volume, ""},
    {"volume", SolidFigure::Volume, ""},
    {"surface area measure", SolidFigure::Area, ""},
    {"surface area", SolidFigure::Area, ""},
    {"centre point", SolidFigure::Centroid, ""},
    {"centroid", SolidFigure::Centroid, ""},
    {"independent surface area measure", SolidFigure::Other, kSurfaces},
    {"surface centre point", SolidFigure::Other, kSurfaces},
    {"curve length measure", SolidFigure::Other, kCurves},
    {"curve centre point", SolidFigure::Other, kCurves},
    {"number of independent points", SolidFigure::Other, kPoints},
    {"independent points centre point", SolidFigure::Other, kPoints},
    {"bounding box corner point", SolidFigure::Other, kBox},
    {"wetted area measure", SolidFigure::Other, kWetted},
};

// The product definition a property's definition is of: its own shape's,
// or, through a shape aspect, the one the aspect is of (aspect true).
long DefinitionOfProperty(const RecordGraph& graph, long property,
                          bool& aspect) {
  // Follows references from record to record: property, then SHAPE_ASPECT if there is one, then
  // PRODUCT_DEFINITION_SHAPE, then PRODUCT_DEFINITION. A chain that ends on anything else gives 0,
  // which AddProperty skips.
  long of = ReferenceOf(graph, property, 2);
  aspect = graph.Is(of, "SHAPE_ASPECT");
  if (aspect) of = ReferenceOf(graph, of, 2, "SHAPE_ASPECT");
  if (graph.Is(of, "PRODUCT_DEFINITION_SHAPE")) of = ReferenceOf(graph, of, 2);
  return graph.Is(of, "PRODUCT_DEFINITION") ? of : 0;
}

// Takes one item into a solid's figures by what its name says.
void Take(const ItemValue& value, EmbeddedProperties& figures) {
  switch (FigureNamed(value.name)) {
    case SolidFigure::Volume:
      // An item that yields no volume leaves the figure as it was; of several that do, the last
      // one read stands. Area and centroid follow the same rule.
      if (const auto volume = value.In(StepUnit::Kind::Volume))
        figures.volume = volume;
      break;
    case SolidFigure::Area:
      if (const auto area = value.In(StepUnit::Kind::Area)) figures.area = area;
      break;
    case SolidFigure::Centroid:
      if (const auto point = value.PointInMillimetres())
        figures.centroid = point;
      break;
    case SolidFigure::Other:
      break;
  }
}

// What a property's representations hold, with their context's units.
template <typename Visit>
void EachItem(const RecordGraph& graph, long property, Visit visit) {
  // The links point at the property, not the other way round, so they are found among its users;
  // other records that use the property are passed over.
  for (const long link : graph.Users(property)) {
    if (!graph.Is(link, "PROPERTY_DEFINITION_REPRESENTATION")) continue;
    const long representation = ReferenceOf(graph, link, 1);
    // Units are read per representation, since two representations of one property may stand in
    // different contexts.
    const ContextUnits units = UnitsOfRepresentation(graph, representation);
    for (const long item : RepresentationItems(graph, representation))
      visit(ReadItemValue(graph, item, units));
  }
}

// Each definition's figures by its own properties' items, and by those of
// its aspects, by the definition's number.
struct Figures {
  // Kept apart until all properties are read, so that the order of records in the file does not
  // decide between a definition's figure and its aspect's.
  std::map<long, EmbeddedProperties> own;
  std::map<long, EmbeddedProperties> ofAspects;
};

// The figures of one property's items, into its definition's.
void AddProperty(const RecordGraph& graph, long property, Figures& figures) {
  bool aspect = false;
  const long definition = DefinitionOfProperty(graph, property, aspect);
  if (definition == 0) return;
  // Creates the definition's entry on first use; later properties of the same definition add to
  // it.
  EmbeddedProperties& into =
      (aspect ? figures.ofAspects : figures.own)[definition];
  EachItem(graph, property,
           [&into](const ItemValue& value) { Take(value, into); });
}

bool IsGeometricProperty(const RecordGraph& graph, long property) {
  const std::optional<Record> record = graph.Find(property);
  const RecordValue* name =
      record ? record->Argument("PROPERTY_DEFINITION", 0) : nullptr;
  // The exact name is required, so assembly validation properties do not pass here.
  return name != nullptr && name->kind == RecordValue::Kind::Text &&
         name->text == "geometric validation property";
}

// Why the tool does not check an item of this name.
std::string WhyNotChecked(const std::string& name) {
  // Reached only for names that FigureNamed calls Other: either a listed one with its reason, or
  // an unlisted one, which gets the general answer.
  for (const GeometricItemName& known : kNames) {
    if (name == known.name) return known.why;
  }
  return "the tool does not know this item";
}

}  // namespace

std::vector<PmiItem> UncheckedGeometricItems(const RecordGraph& graph) {
  std::vector<PmiItem> unchecked;
  for (const long property : graph.OfType("PROPERTY_DEFINITION")) {
    if (!IsGeometricProperty(graph, property)) continue;
    // The owner belongs to the property, so it is looked up once and shared by all its items.
    const std::string about = OwnerOfProperty(graph, property).about;
    EachItem(graph, property, [&](const ItemValue& value) {
      // Volume, area and centroid items are left out here even when their value could not be
      // converted, since the test is on the name alone.
      if (FigureNamed(value.name) != SolidFigure::Other) return;
      PmiItem item;
      item.geometric = true;
      item.about = about;
      item.name = value.name;
      item.file = WrittenValue(value);
      item.notChecked = WhyNotChecked(value.name);
      unchecked.push_back(std::move(item));
    });
  }
  return unchecked;
}

const std::vector<GeometricItemName>& GeometricItemNames() { return kNames; }

// An unlisted name falls to Other, so it can never be taken for a solid's figure.
SolidFigure FigureNamed(const std::string& name) {
  for (const GeometricItemName& known : kNames) {
    if (name == known.name) return known.figure;
  }
  return SolidFigure::Other;
}

std::map<std::string, EmbeddedProperties> DefinitionFigures(
    const RecordGraph& graph, const Handle(Interface_InterfaceModel) & model,
    const Handle(Transfer_TransientProcess) & process,
    const Handle(XCAFDoc_ShapeTool) & shapes) {
  Figures figures;
  for (const long property : graph.OfType("PROPERTY_DEFINITION")) {
    if (IsGeometricProperty(graph, property))
      AddProperty(graph, property, figures);
  }
  // What the reader files on a definition's label: each of its own
  // figures, else its aspects'.
  std::map<long, EmbeddedProperties> byNumber = figures.ofAspects;
  // Merged figure by figure, not as a whole: if the definition gives a volume and its aspect a
  // volume and a centroid, the label gets the definition's volume and the aspect's centroid.
  for (const auto& [number, own] : figures.own) {
    EmbeddedProperties& merged = byNumber[number];
    if (own.volume) merged.volume = own.volume;
    if (own.area) merged.area = own.area;
    if (own.centroid) merged.centroid = own.centroid;
  }
  std::map<std::string, EmbeddedProperties> byLabel;
  // Without figures there is nothing to file, and the model's entities need not be prepared.
  if (byNumber.empty()) return byLabel;
  const ModelEntities entities(model);
  for (const auto& [number, named] : byNumber) {
    const TDF_Label label = LabelOf(
        process, shapes,
        Handle(StepBasic_ProductDefinition)::DownCast(entities.Of(number)));
    // Figures of a definition with no label, or an ambiguous one, are dropped.
    if (label.IsNull()) continue;
    TCollection_AsciiString entry;
    TDF_Tool::Entry(label, entry);
    // The map runs in ascending record number, so if two definitions share a label, the higher
    // number's figures replace the other's entirely.
    byLabel[entry.ToCString()] = named;
  }
  return byLabel;
}

}  // namespace idcard
