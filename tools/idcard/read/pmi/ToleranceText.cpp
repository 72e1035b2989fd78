/*
 * Builds one line of card text for a geometric tolerance from fragments that bring their own
 * separators, so that an absent optional one leaves no gap. The magnitude, qualifications,
 * modifiers and datum systems come from the tolerance's own record through OwnAttribute, which
 * covers both simple and complex records. The zone's form and the place in a composite stand in
 * other records that point at the tolerance, so they are found through the graph's users of it.
 */
#include "read/pmi/ToleranceText.h"

#include <optional>
#include <vector>

#include "read/pmi/DatumText.h"
#include "read/pmi/PmiMeasure.h"
#include "read/pmi/PmiWords.h"
#include "read/pmi/ToleranceForms.h"

namespace idcard {

namespace {

std::string MeasureAt(const RecordGraph& graph, const RecordValue* value) {
  // A null value, one that is not a reference and a measure that cannot be read all end as "?", so
  // a gap in the file shows on the card.
  const std::optional<PmiMeasure> measure =
      value && value->kind == RecordValue::Kind::Reference
          ? ReadPmiMeasure(graph, value->reference)
          : std::nullopt;
  return measure ? measure->Text() : "?";
}

// The form of the zone a tolerance defines, where the card names it.
std::string Zone(const RecordGraph& graph, long tolerance) {
  for (const long user : graph.Users(tolerance)) {
    const std::optional<Record> zone = graph.Find(user);
    const RecordValue* form =
        zone ? zone->Argument("TOLERANCE_ZONE", 5) : nullptr;
    // Users that are not a TOLERANCE_ZONE give a null form and are passed over. A zone with
    // another form name does not end the search either.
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
    // Both ends of the relationship have it among their users, so the relating end tells them
    // apart: where #10 relates to #11, #10 is the upper frame and #11 the lower. The first
    // composite relationship found decides.
    const RecordValue* relating =
        record->Argument("GEOMETRIC_TOLERANCE_RELATIONSHIP", 2);
    return relating && relating->reference == tolerance
               ? ", composite upper frame"
               : ", composite lower frame";
  }
  return "";
}

std::string Modifiers(const Record& record) {
  const RecordValue* list =
      OwnAttribute(record, "GEOMETRIC_TOLERANCE_WITH_MODIFIERS", 0);
  std::string text;
  if (list == nullptr) return text;
  for (const RecordValue& modifier : list->items)
    text +=
        (text.empty() ? ", modifiers " : " ") + PmiModifierWords(modifier.text);
  return text;
}

// The measure an attribute of a tolerance's refers to, after lead.
std::string MeasureOf(const RecordGraph& graph, const Record& record,
                      const std::string& type, std::size_t index,
                      const std::string& lead) {
  // The type is tested first so that a tolerance without this attribute adds nothing, while one of
  // the type with an unreadable measure still shows lead and "?".
  if (!IsOfToleranceType(record, type)) return "";
  return lead + MeasureAt(graph, OwnAttribute(record, type, index));
}

// Its unit size, area unit, maximum and unequal disposition.
std::string Qualifications(const RecordGraph& graph, const Record& record) {
  const std::string area = "GEOMETRIC_TOLERANCE_WITH_DEFINED_AREA_UNIT";
  std::string text = MeasureOf(
      graph, record, "GEOMETRIC_TOLERANCE_WITH_DEFINED_UNIT", 0, ", per ");
  if (const RecordValue* form = OwnAttribute(record, area, 0)) {
    text += " " + PmiModifierWords(form->text);
    const RecordValue* second = OwnAttribute(record, area, 1);
    // The second size is optional: an unset one must not print " by ?".
    if (second && second->kind == RecordValue::Kind::Reference)
      text += " by " + MeasureAt(graph, second);
  }
  return text +
         MeasureOf(graph, record, "GEOMETRIC_TOLERANCE_WITH_MAXIMUM_TOLERANCE",
                   0, ", maximum ") +
         MeasureOf(graph, record, "UNEQUALLY_DISPOSED_GEOMETRIC_TOLERANCE", 0,
                   ", unequally disposed ");
}

// The datum systems it refers to.
std::vector<long> DatumSystems(const RecordGraph& graph, const Record& record) {
  const RecordValue* systems =
      OwnAttribute(record, "GEOMETRIC_TOLERANCE_WITH_DATUM_REFERENCE", 0);
  std::vector<long> datums;
  if (systems == nullptr) return datums;
  for (const long number : systems->References()) {
    if (graph.Is(number, "DATUM_SYSTEM") || graph.Is(number, "DATUM_REFERENCE"))
      datums.push_back(number);
  }
  return datums;
}

}  // namespace

std::string ToleranceText(const RecordGraph& graph, long tolerance) {
  const std::optional<Record> record = graph.Find(tolerance);
  // Empty means that the number is no readable tolerance; a tolerance gives at least its magnitude
  // or "?".
  if (!record || !IsOfToleranceType(*record, "GEOMETRIC_TOLERANCE")) return "";
  std::string text =
      MeasureAt(graph, OwnAttribute(*record, "GEOMETRIC_TOLERANCE", 2)) +
      Zone(graph, tolerance) + Qualifications(graph, *record) +
      Modifiers(*record) + Composite(graph, tolerance);
  const std::string datums =
      DatumReferencesText(graph, DatumSystems(graph, *record));
  return datums.empty() ? text : text + ", datums " + datums;
}

}  // namespace idcard
