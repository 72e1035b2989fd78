/*
 * Turns the datum records that tolerances and datum targets refer to into the card's words.
 * DatumReferencesText goes down from a datum system through its compartments to the datums, with
 * Reference and Base calling each other for common datums. DatumTargetText also searches the other
 * way: it asks the graph for the users of a target to find its datum's letter and its sizes. The
 * graph is only read and nothing is kept between calls. A reference that cannot be followed shows
 * as "?", while what a target lacks is left out of its text.
 */
#include "read/pmi/DatumText.h"

#include <optional>

#include "read/pmi/PmiMeasure.h"
#include "read/pmi/PmiWords.h"
#include "read/scan/ItemReading.h"

namespace idcard {

namespace {

// Deeper than any real nesting of datum references.
constexpr int kDepthLimit = 8;

std::string Join(const std::vector<std::string>& words,
                 const std::string& between) {
  std::string text;
  // The separator goes in only once the text holds something, so a leading empty word leaves none
  // behind: {"", "A", "B"} with "-" gives "A-B".
  for (const std::string& word : words)
    text += (text.empty() ? "" : between) + word;
  return text;
}

// A modifier of a datum reference: simple, or with its value.
std::string DatumModifier(const RecordGraph& graph, const RecordValue& value) {
  // A simple modifier stands in the reference itself as a typed value; one with a value is a
  // record of its own, reached by reference below.
  if (value.kind == RecordValue::Kind::Typed)
    return PmiModifierWords(value.Untyped().text);
  if (value.kind != RecordValue::Kind::Reference) return "";
  const std::optional<Record> record = graph.Find(value.reference);
  const RecordValue* type =
      record ? record->Argument("DATUM_REFERENCE_MODIFIER_WITH_VALUE", 0)
             : nullptr;
  const RecordValue* size =
      record ? record->Argument("DATUM_REFERENCE_MODIFIER_WITH_VALUE", 1)
             : nullptr;
  if (type == nullptr) return "";
  std::string text = PmiModifierWords(type->text);
  // The value is optional: where the size is no reference or reads as no measure, the modifier's
  // word stands alone.
  const std::optional<PmiMeasure> measure =
      size && size->kind == RecordValue::Kind::Reference
          ? ReadPmiMeasure(graph, size->reference)
          : std::nullopt;
  return measure ? text + " " + measure->Text() : text;
}

// Declared ahead because Base and Reference call each other: the elements of a common datum are
// references too.
std::string Reference(const RecordGraph& graph, long number, int depth);

// A reference's base: a datum's letter, or a common datum's.
std::string Base(const RecordGraph& graph, const RecordValue& base, int depth) {
  std::vector<std::string> letters;
  // The depth grows here alone, once for each round through Base and Reference. Depth 8 is still
  // read and 9 gives "?", so records that lead back to themselves cannot recurse without end.
  for (const long number : base.References())
    letters.push_back(Reference(graph, number, depth + 1));
  return Join(letters, "-");
}

// One datum reference, compartment or element, with its modifiers.
std::string Reference(const RecordGraph& graph, long number, int depth) {
  const std::optional<Record> record = graph.Find(number);
  if (!record || depth > kDepthLimit) return "?";
  if (record->Is("DATUM")) return record->Text("DATUM", 4);
  const Record::Part* part = record->Carrying("GENERAL_DATUM_REFERENCE");
  if (record->Is("DATUM_REFERENCE")) {
    // The older form: the datum is argument 1, and a modifier is there only for a
    // REFERENCED_MODIFIED_DATUM, so a plain reference gets no brackets.
    const RecordValue* datum = record->Argument("DATUM_REFERENCE", 1);
    std::string text = datum ? Base(graph, *datum, depth) : "?";
    const RecordValue* modifier =
        record->Argument("REFERENCED_MODIFIED_DATUM", 2);
    return modifier ? text + "(" + PmiModifierWords(modifier->text) + ")"
                    : text;
  }
  // The base is argument 4 and the list of modifiers argument 5, so a part with fewer than six
  // arguments must be turned away before either is indexed.
  if (part == nullptr || part->arguments.size() < 6) return "?";
  std::string text = Base(graph, part->arguments[4], depth);
  std::vector<std::string> modifiers;
  for (const RecordValue& modifier : part->arguments[5].items)
    modifiers.push_back(DatumModifier(graph, modifier));
  return modifiers.empty() ? text : text + "(" + Join(modifiers, " ") + ")";
}

std::string System(const RecordGraph& graph, long number) {
  const std::optional<Record> record = graph.Find(number);
  const RecordValue* compartments =
      record ? record->Argument("DATUM_SYSTEM", 4) : nullptr;
  // A number that is no datum system is read as a reference itself, which covers tolerances that
  // name their datum references directly.
  if (compartments == nullptr) return Reference(graph, number, 0);
  std::vector<std::string> references;
  for (const long compartment : compartments->References())
    references.push_back(Reference(graph, compartment, 0));
  return Join(references, " ");
}

// The sizes a placed target's parameters give, by their names.
std::vector<std::string> TargetSizes(const RecordGraph& graph, long target) {
  std::vector<std::string> sizes;
  // The target's record does not hold its sizes. They are found backwards, from the target to the
  // properties that use it, from those to their links, and then forwards to the items of the
  // linked representation.
  for (const long property : graph.Users(target)) {
    if (!graph.Is(property, "PROPERTY_DEFINITION")) continue;
    for (const long link : graph.Users(property)) {
      const std::optional<Record> record = graph.Find(link);
      const RecordValue* held =
          record ? record->Argument("SHAPE_DEFINITION_REPRESENTATION", 1)
                 : nullptr;
      if (held == nullptr || held->kind != RecordValue::Kind::Reference)
        continue;
      for (const ItemValue& value :
           ReadRepresentationValues(graph, held->reference)) {
        const std::optional<PmiMeasure> measure = PmiMeasureOf(value);
        if (measure) sizes.push_back(value.name + " " + measure->Text());
      }
    }
  }
  return sizes;
}

}  // namespace

std::string DatumReferencesText(const RecordGraph& graph,
                                const std::vector<long>& references) {
  std::vector<std::string> systems;
  for (const long number : references) systems.push_back(System(graph, number));
  return Join(systems, "; ");
}

std::string DatumLetter(const RecordGraph& graph, long feature) {
  for (const long user : graph.Users(feature)) {
    const std::optional<Record> record = graph.Find(user);
    const RecordValue* relating =
        record ? record->Argument("SHAPE_ASPECT_RELATIONSHIP", 2) : nullptr;
    const RecordValue* related =
        record ? record->Argument("SHAPE_ASPECT_RELATIONSHIP", 3) : nullptr;
    // The relationship must run from the feature (argument 2) to the datum (argument 3); one where
    // the feature is the related side is passed over. The first that fits decides.
    if (relating && related && relating->reference == feature &&
        graph.Is(related->reference, "DATUM")) {
      const std::optional<Record> datum = graph.Find(related->reference);
      if (datum) return datum->Text("DATUM", 4);
    }
  }
  return "";
}

std::string DatumTargetText(const RecordGraph& graph, long target) {
  const std::optional<Record> record = graph.Find(target);
  if (!record) return "";
  const Record::Part* part = record->Carrying("DATUM_TARGET");
  if (part == nullptr) return "";
  // The datum's letter "A" and argument 4 "1" give "A1", then argument 1 adds " point". A target
  // that relates to no datum shows its number alone, as DatumLetter is then empty.
  std::string text = DatumLetter(graph, target) + record->Text(part->type, 4);
  const std::string shape = record->Text(part->type, 1);
  if (!shape.empty()) text += " " + shape;
  for (const std::string& size : TargetSizes(graph, target))
    text += ", " + size;
  return text;
}

}  // namespace idcard
