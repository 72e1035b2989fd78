/*
 * Reads a representation item's value as its record writes it and converts it only when asked.
 * ReadItemValue finds the record and takes its type and name, then TakeValue goes through the
 * forms of value in a fixed order and stops at the first the record has. Numbers go on to
 * TakeUnit, which puts the item's own unit before the context's. What cannot be read is told in
 * problem, and Count, In and PointInMillimetres give none where the parts they need are missing.
 */
#include "read/scan/ItemReading.h"

#include <cmath>

#include "read/scan/RecordLinks.h"

namespace idcard {

namespace {

using Kind = StepUnit::Kind;

// The part of a record that names it: REPRESENTATION_ITEM in a complex
// record, its one part in a simple one.
const Record::Part* NamingPart(const Record& record) {
  if (const Record::Part* part = record.Find("REPRESENTATION_ITEM"))
    return part;
  // A complex record without REPRESENTATION_ITEM gives null, and its item keeps an empty name.
  return record.parts.size() == 1 ? &record.parts.front() : nullptr;
}

// A number as it is written, bare or typed; its measure type in measure.
bool TakeNumber(const RecordValue& value, ItemValue& item) {
  // The measure type has to be stored before TakeUnit runs, which picks the context's unit by it.
  if (value.kind == RecordValue::Kind::Typed) item.measure = value.text;
  const RecordValue& bare = value.Untyped();
  if (!bare.IsNumber()) return false;
  item.number = bare.number;
  return true;
}

void TakeUnit(const RecordGraph& graph, const RecordValue* unit,
              const ContextUnits& context, ItemValue& item) {
  // An own unit that cannot be read is a problem and does not fall back on the context's, which
  // could scale the number wrongly. With unit left empty, In gives none.
  if (unit != nullptr && unit->kind == RecordValue::Kind::Reference) {
    std::string why;
    item.unit = ReadUnit(graph, unit->reference, why);
    if (!item.unit) item.problem = "its unit cannot be read: " + why;
    return;
  }
  // A missing or unset unit comes here. An untyped number has an empty measure, which is of no
  // kind, so it stays without a unit.
  if (const std::optional<Kind> kind = MeasureKind(item.measure))
    item.unit = context.Of(*kind);
}

// The value of the record's parts that hold one.
void TakeValue(const RecordGraph& graph, const Record& record,
               const ContextUnits& context, ItemValue& item) {
  const std::string at = "#" + std::to_string(record.number);
  if (const Record::Part* measure = MeasureWithUnit(record)) {
    if (!TakeNumber(measure->arguments[0], item))
      item.problem = "its measure is not a number";
    else
      TakeUnit(graph, &measure->arguments[1], context, item);
    return;
  }
  if (const Record::Part* measure =
          record.Find("MEASURE_REPRESENTATION_ITEM")) {
    // The value is read after the name, at index 1, and the unit at index 2; where the record ends
    // before that, null sends TakeUnit to the context.
    if (measure->arguments.size() < 2 ||
        !TakeNumber(measure->arguments[1], item))
      item.problem = "its measure is not a number";
    else
      TakeUnit(graph,
               measure->arguments.size() > 2 ? &measure->arguments[2] : nullptr,
               context, item);
    return;
  }
  for (const char* type :
       {"INTEGER_REPRESENTATION_ITEM", "REAL_REPRESENTATION_ITEM",
        "VALUE_REPRESENTATION_ITEM"}) {
    const Record::Part* part = record.Find(type);
    if (part == nullptr) continue;
    // A complex item writes its value alone in its part, a simple one
    // after its name.
    const std::size_t at = record.parts.size() == 1 ? 1 : 0;
    // INTEGER_REPRESENTATION_ITEM('holes',3) has two arguments and its 3 at index 1; within a
    // complex record the part is INTEGER_REPRESENTATION_ITEM(3), with the 3 at index 0.
    if (part->arguments.size() <= at || !TakeNumber(part->arguments[at], item))
      item.problem = "its value is not a number";
    else
      TakeUnit(graph, nullptr, context, item);
    return;
  }
  if (const Record::Part* text =
          record.Find("DESCRIPTIVE_REPRESENTATION_ITEM")) {
    const std::size_t index = record.parts.size() == 1 ? 1 : 0;
    if (text->arguments.size() > index &&
        text->arguments[index].kind == RecordValue::Kind::Text)
      item.text = text->arguments[index].text;
    else
      item.problem = "its description is not a text";
    return;
  }
  if (const Record::Part* point = record.Find("CARTESIAN_POINT")) {
    const RecordValue* coordinates =
        point->arguments.size() > 1 ? &point->arguments[1] : nullptr;
    // The limit of three also keeps the writes to at3 below within its bounds.
    if (coordinates == nullptr ||
        coordinates->kind != RecordValue::Kind::List ||
        coordinates->items.empty() || coordinates->items.size() > 3) {
      item.problem = "its coordinates are not a list of one to three numbers";
      return;
    }
    // Coordinates not written stay 0: (5.,2.) gives {5, 2, 0}. They are gathered here first so
    // that a bad one leaves item.point unset, not half filled.
    std::array<double, 3> at3 = {0, 0, 0};
    for (std::size_t i = 0; i < coordinates->items.size(); ++i) {
      if (!coordinates->items[i].Untyped().IsNumber()) {
        item.problem = "a coordinate is not a number";
        return;
      }
      at3[i] = coordinates->items[i].Untyped().number;
    }
    item.point = at3;
    // A point writes no unit of its own, so its coordinates are in the context's length unit.
    item.unit = context.length;
    return;
  }
  item.problem =
      at + " " + record.TypeText() + " holds no value the tool reads";
}

}  // namespace

std::optional<Kind> MeasureKind(const std::string& measure) {
  if (measure == "LENGTH_MEASURE" || measure == "POSITIVE_LENGTH_MEASURE" ||
      measure == "NON_NEGATIVE_LENGTH_MEASURE")
    return Kind::Length;
  if (measure == "AREA_MEASURE") return Kind::Area;
  if (measure == "VOLUME_MEASURE") return Kind::Volume;
  if (measure == "PLANE_ANGLE_MEASURE" ||
      measure == "POSITIVE_PLANE_ANGLE_MEASURE")
    return Kind::Angle;
  return std::nullopt;
}

ItemValue ReadItemValue(const RecordGraph& graph, long item,
                        const ContextUnits& context) {
  ItemValue value;
  value.entity = item;
  const std::optional<Record> record = graph.Find(item);
  if (!record) {
    value.problem =
        "#" + std::to_string(item) + " is not an entity the file holds whole";
    return value;
  }
  value.type = record->TypeText();
  const Record::Part* naming = NamingPart(*record);
  if (naming && !naming->arguments.empty() &&
      naming->arguments[0].kind == RecordValue::Kind::Text)
    value.name = naming->arguments[0].text;
  // The type and name are set by now, so an item whose value fails can still be named in a
  // finding.
  TakeValue(graph, *record, context, value);
  return value;
}

std::vector<ItemValue> ReadRepresentationValues(const RecordGraph& graph,
                                                long representation) {
  const ContextUnits units = UnitsOfRepresentation(graph, representation);
  std::vector<ItemValue> values;
  // Items that cannot be read are kept, with their problem, so the result has one entry for each
  // item listed.
  for (const long item : RepresentationItems(graph, representation))
    values.push_back(ReadItemValue(graph, item, units));
  return values;
}

std::optional<long> ItemValue::Count() const {
  // 3 and 3. both give 3; 3.5 and numbers beyond 1e15 in size give none. The unit plays no part.
  if (!number || !std::isfinite(*number) || std::floor(*number) != *number ||
      std::fabs(*number) > 1e15)
    return std::nullopt;
  return static_cast<long>(*number);
}

std::optional<double> ItemValue::In(Kind kind) const {
  // The kinds must match: a length asked for as an angle gives none, not a converted number.
  if (!number || !unit || unit->kind != kind) return std::nullopt;
  return unit->ToTool(*number);
}

std::optional<std::array<double, 3>> ItemValue::PointInMillimetres() const {
  if (!point || !unit || unit->kind != Kind::Length) return std::nullopt;
  return std::array<double, 3>{unit->ToTool((*point)[0]),
                               unit->ToTool((*point)[1]),
                               unit->ToTool((*point)[2])};
}

}  // namespace idcard
