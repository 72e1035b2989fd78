/*
 * Builds the one-line text for a geometric tolerance by following the references between the
 * records of a STEP graph. ToleranceText starts from the tolerance's record and appends pieces in
 * a fixed order: magnitude, zone form, qualifications, modifiers, composite frame and finally
 * datums. Some pieces come from the record itself, while the zone and the composite frame are
 * found by searching the records that refer to it. A piece that does not apply adds an empty
 * string, so each helper brings its own leading space or comma.
 */
#include "read/ToleranceText.h"

#include <optional>
#include <vector>

#include "read/DatumText.h"
#include "read/PmiMeasure.h"
#include "read/PmiWords.h"

namespace {

// A null value, a value that is not a reference and a measure that cannot be read all give "?", so
// the words around it still make sense.
std::string MeasureAt(const RecordGraph& graph, const RecordValue* value) {
  const std::optional<PmiMeasure> measure =
      value && value->kind == RecordValue::Kind::Reference
          ? ReadPmiMeasure(graph, value->reference)
          : std::nullopt;
  return measure ? measure->Text() : "?";
}

// The form of the zone a tolerance defines, where the card names it.
std::string Zone(const RecordGraph& graph, long tolerance) {
  // The zone refers to the tolerance and not the other way round, so it is looked for among the
  // tolerance's users.
  for (const long user : graph.Users(tolerance)) {
    const std::optional<Record> zone = graph.Find(user);
    const RecordValue* form =
        zone ? zone->Argument("TOLERANCE_ZONE", 5) : nullptr;
    if (form == nullptr || form->kind != RecordValue::Kind::Reference) continue;
    const std::optional<Record> record = graph.Find(form->reference);
    const std::string name =
        record ? record->Text("TOLERANCE_ZONE_FORM", 0) : "";
    if (name == "cylindrical or circular") return " diametral zone";
    if (name == "spherical") return " spherical zone";
  }
  return "";
}

// Which frame of a composite tolerance it is.
std::string Composite(const RecordGraph& graph, long tolerance) {
  for (const long user : graph.Users(tolerance)) {
    const std::optional<Record> record = graph.Find(user);
    if (!record ||
        record->Text("GEOMETRIC_TOLERANCE_RELATIONSHIP", 0) != "composite")
      continue;
    const RecordValue* relating =
        record->Argument("GEOMETRIC_TOLERANCE_RELATIONSHIP", 2);
    // Both frames are users' targets of the same relationship; the one in the relating place is
    // the upper frame, the other the lower.
    return relating && relating->reference == tolerance
               ? ", composite upper frame"
               : ", composite lower frame";
  }
  return "";
}

std::string Modifiers(const Record& record) {
  const RecordValue* list =
      record.Argument("GEOMETRIC_TOLERANCE_WITH_MODIFIERS", 0);
  std::string text;
  if (list == nullptr) return text;
  for (const RecordValue& modifier : list->items)
    text +=
        (text.empty() ? ", modifiers " : " ") + PmiModifierWords(modifier.text);
  return text;
}

// Its unit size, area unit, maximum and unequal disposition.
std::string Qualifications(const RecordGraph& graph, const Record& record) {
  std::string text;
  if (record.Is("GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT"))
    text += ", per " +
            MeasureAt(graph, record.Argument(
                                 "GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT", 0));
  // This part begins with a space and no comma because it continues the "per" phrase above: a unit
  // size of 10 with a second size of 5 reads "per 10", the area word, then "by 5".
  if (const RecordValue* area =
          record.Argument("GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT", 0)) {
    text += " " + PmiModifierWords(area->text);
    const RecordValue* second =
        record.Argument("GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT", 1);
    if (second && second->kind == RecordValue::Kind::Reference)
      text += " by " + MeasureAt(graph, second);
  }
  if (record.Is("GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE"))
    text +=
        ", maximum " +
        MeasureAt(graph, record.Argument(
                             "GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE", 0));
  if (record.Is("UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE"))
    text += ", unequally disposed " +
            MeasureAt(graph, record.Argument(
                                 "UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE", 0));
  return text;
}

// The datum systems it refers to: a complex record's own part, or the
// argument after its aspect in a simple record of a subtype with datums.
std::vector<long> DatumSystems(const RecordGraph& graph, const Record& record) {
  const RecordValue* systems =
      record.Argument("GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE", 0);
  // A record with a single part keeps inherited arguments in one list, so the datums follow name,
  // description, magnitude and aspect, at index 4.
  if (systems == nullptr && record.parts.size() == 1)
    systems = record.Argument(record.parts.front().type, 4);
  std::vector<long> datums;
  if (systems == nullptr) return datums;
  for (const long number : systems->References()) {
    // In a subtype without datums that argument may be something else, so only references to datum
    // records are kept.
    if (graph.Is(number, "DATUM_SYSTEM") || graph.Is(number, "DATUM_REFERENCE"))
      datums.push_back(number);
  }
  return datums;
}

}  // namespace

std::string ToleranceText(const RecordGraph& graph, long tolerance) {
  const std::optional<Record> record = graph.Find(tolerance);
  const Record::Part* part =
      record ? record->Carrying("GEOMETRIC_TOLERANCE") : nullptr;
  // A number that is not in the graph, or whose record is no geometric tolerance, gives an empty
  // text.
  if (part == nullptr) return "";
  std::string text =
      MeasureAt(graph,
                part->arguments.size() > 2 ? &part->arguments[2] : nullptr) +
      Zone(graph, tolerance) + Qualifications(graph, *record) +
      Modifiers(*record) + Composite(graph, tolerance);
  const std::string datums =
      DatumReferencesText(graph, DatumSystems(graph, *record));
  return datums.empty() ? text : text + ", datums " + datums;
}
