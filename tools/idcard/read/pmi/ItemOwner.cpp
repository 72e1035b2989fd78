/*
 * Finds what a property hangs on by following the definition its record refers to, and sorts that
 * entity into a kind by its type names. OwnerOfProperty takes the first step; OwnerOf then calls
 * itself through shapes and items within representations until it reaches an entity it can place.
 * Its tests run in order and the first match wins, so their order is part of the result.
 * IsPlainAspect uses the same type tests, so both agree on what counts as semantic.
 */
#include "read/pmi/ItemOwner.h"

#include <algorithm>
#include <optional>

#include "read/scan/RecordLinks.h"

namespace idcard {

namespace {

using Kind = ItemOwner::Kind;

// Deeper than any real chain from a property to what it hangs on.
constexpr int kDepthLimit = 8;

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test must come first: for a text shorter than the suffix the start position would
  // wrap around and compare would throw.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool AnyPart(const std::vector<std::string>& types,
             bool (*matches)(const std::string&)) {
  // A complex record has several type names, and one match is enough.
  return std::any_of(types.begin(), types.end(), matches);
}

// A callout, or an occurrence that presents something (an annotation
// plane only holds others).
bool IsAnnotationType(const std::string& type) {
  // The ending decides: ANNOTATION_CURVE_OCCURRENCE matches and ANNOTATION_PLANE does not. The
  // word ANNOTATION is asked for as well because assembly usages also end in "_OCCURRENCE".
  return EndsWith(type, "CALLOUT") ||
         (EndsWith(type, "_OCCURRENCE") &&
          type.find("ANNOTATION") != std::string::npos);
}

bool IsSemanticType(const std::string& type) {
  // Tolerances and locations are matched by their ending, so that specific ones such as
  // FLATNESS_TOLERANCE or ANGULAR_LOCATION need no entry here. Sizes and datums are matched by
  // full name, so a new kind of these must be added.
  return type == "GEOMETRIC_TOLERANCE" || EndsWith(type, "_TOLERANCE") ||
         type == "DIMENSIONAL_SIZE" || type == "ANGULAR_SIZE" ||
         type == "DIMENSIONAL_SIZE_WITH_PATH" || EndsWith(type, "_LOCATION") ||
         type == "DIMENSIONAL_LOCATION_WITH_PATH" || type == "DATUM" ||
         type == "DATUM_FEATURE" || type == "DATUM_TARGET" ||
         type == "PLACED_DATUM_TARGET_FEATURE" || type == "DATUM_SYSTEM" ||
         type == "DATUM_REFERENCE";
}

bool IsAspectType(const std::string& type) {
  // A semantic element can match here too, through a SHAPE_ASPECT part of its record, so callers
  // test for semantic types first or rule them out.
  return EndsWith(type, "SHAPE_ASPECT") ||
         type == "SHAPE_ASPECT_RELATIONSHIP" || type == "CENTRE_OF_SYMMETRY";
}

bool IsInstanceType(const std::string& type) {
  return type == "NEXT_ASSEMBLY_USAGE_OCCURRENCE" ||
         type == "PRODUCT_DEFINITION_RELATIONSHIP" ||
         type == "PRODUCT_DEFINITION_USAGE" ||
         type == "ASSEMBLY_COMPONENT_USAGE";
}

// The part of a complex record that says most of what it is: a tolerance
// by its common type, as the reader names it.
std::string TypeName(const RecordGraph& graph, long entity) {
  const std::vector<std::string>& types = graph.Types(entity);
  if (types.empty()) return "UNREADABLE_ENTITY";
  if (types.size() == 1) return types.front();
  // The order is one of preference, not that of the record: with both SHAPE_ASPECT and
  // DATUM_FEATURE the name is DATUM_FEATURE. A record with none of these goes by its first type.
  for (const char* telling :
       {"GEOMETRIC_TOLERANCE", "DATUM_FEATURE", "DRAUGHTING_MODEL",
        "DRAUGHTING_CALLOUT", "COMPOSITE_GROUP_SHAPE_ASPECT",
        "COMPOSITE_SHAPE_ASPECT", "SHAPE_ASPECT"}) {
    if (std::find(types.begin(), types.end(), telling) != types.end())
      return telling;
  }
  return types.front();
}

std::string Numbered(const RecordGraph& graph, long entity) {
  return "#" + std::to_string(entity) + " " + TypeName(graph, entity);
}

std::optional<std::string> TextArgument(const RecordGraph& graph, long entity,
                                        std::size_t index) {
  const std::optional<Record> record = graph.Find(entity);
  // Only simple records are read: with several parts, an index alone would not say whose argument
  // is meant.
  if (!record || record->parts.size() != 1 ||
      record->parts.front().arguments.size() <= index)
    return std::nullopt;
  const RecordValue& value = record->parts.front().arguments[index];
  if (value.kind != RecordValue::Kind::Text) return std::nullopt;
  return value.text;
}

// A product definition's product name, else its product's id, as the
// card names the part.
std::string ProductName(const RecordGraph& graph, long definition) {
  // Two steps lead to the product: argument 2 of the definition is its formation, and argument 2
  // of the formation is the product. A break in either leaves 0, and the definition's number and
  // type serve as the name.
  const long formation = ReferenceOf(graph, definition, 2);
  const long product = formation ? ReferenceOf(graph, formation, 2) : 0;
  // Argument 1 is the name and 0 the id, so an empty name falls through to the id.
  for (const std::size_t index : {1, 0}) {
    const std::optional<std::string> name =
        product ? TextArgument(graph, product, index) : std::nullopt;
    if (name && !name->empty()) return *name;
  }
  return Numbered(graph, definition);
}

ItemOwner Owner(Kind kind, long entity, std::string about) {
  ItemOwner owner;
  owner.kind = kind;
  owner.entity = entity;
  owner.about = std::move(about);
  return owner;
}

ItemOwner OwnerOf(const RecordGraph& graph, long entity, int depth) {
  const std::vector<std::string>& types = graph.Types(entity);
  // An entity without types, or a chain past the limit, ends here as None but keeps its number, so
  // a row can still name it.
  if (depth > kDepthLimit || types.empty())
    return Owner(Kind::None, entity, Numbered(graph, entity));
  // For a complex record this is just the first of its types, which is why the shape test below
  // also asks that there be one type.
  const std::string& only = types.front();
  // A shape's property is its definition's; an item within a
  // representation is the item's.
  if (only == "PRODUCT_DEFINITION_SHAPE" && types.size() == 1)
    return OwnerOf(graph, ReferenceOf(graph, entity, 2), depth + 1);
  if (only == "CHARACTERIZED_ITEM_WITHIN_REPRESENTATION")
    return OwnerOf(graph, ReferenceOf(graph, entity, 2), depth + 1);
  if (only == "PRODUCT_DEFINITION" ||
      only == "PRODUCT_DEFINITION_WITH_ASSOCIATED_DOCUMENTS")
    return Owner(Kind::Part, entity, ProductName(graph, entity));
  if (AnyPart(types, IsInstanceType))
    return Owner(Kind::Instance, entity, Numbered(graph, entity));
  // The entity is the draughting model in argument 3, so properties on the view and on its model
  // lead to the same one; the text still names the view's record.
  if (only == "MODEL_GEOMETRIC_VIEW")
    return Owner(Kind::View, ReferenceOf(graph, entity, 3),
                 Numbered(graph, entity));
  if (graph.Is(entity, "DRAUGHTING_MODEL"))
    return Owner(Kind::View, entity, Numbered(graph, entity));
  if (AnyPart(types, IsAnnotationType))
    return Owner(Kind::Annotation, entity, Numbered(graph, entity));
  // This must come before the aspect test: a datum feature whose record also has a SHAPE_ASPECT
  // part would otherwise pass for a plain aspect.
  if (AnyPart(types, IsSemanticType))
    return Owner(Kind::Semantic, entity, Numbered(graph, entity));
  if (AnyPart(types, IsAspectType))
    return Owner(Kind::Aspect, entity, Numbered(graph, entity));
  return Owner(Kind::None, entity, Numbered(graph, entity));
}

}  // namespace

ItemOwner OwnerOfProperty(const RecordGraph& graph, long property) {
  const long definition = ReferenceOf(graph, property, 2);
  // With no definition to name, the entity stays 0 and the row is named by the property itself.
  if (definition == 0) {
    ItemOwner none;
    none.about = "#" + std::to_string(property) + " PROPERTY_DEFINITION";
    return none;
  }
  return OwnerOf(graph, definition, 0);
}

bool IsPlainAspect(const RecordGraph& graph, long entity) {
  const std::vector<std::string>& types = graph.Types(entity);
  return AnyPart(types, IsAspectType) && !AnyPart(types, IsSemanticType);
}

}  // namespace idcard
