/*
 * Turns the unit records of a STEP file into a kind, a factor to the tool's own unit and a name.
 * UnitAt looks a record up and hands it to the reader for its form: SI, conversion or derived. The
 * last two call UnitAt again for the units they are built on, so factors multiply on the way back
 * up, and a failure at any level ends the whole reading with its reason in why.
 * UnitsOfRepresentation finds a representation's context, and UnitsOfContext reads each unit
 * listed there through ReadUnit, sorts them by kind, and works out area and volume from the length
 * where none was read.
 */
#include "read/scan/UnitReading.h"

#include <cmath>
#include <map>

#include "part/FileText.h"

namespace idcard {

namespace {

using Kind = StepUnit::Kind;

// Deeper than any real unit is declared through others; a file whose
// conversions loop ends here.
constexpr int kDepthLimit = 8;

// An absent prefix, or one not written as an enumeration, means no scaling and gives 1. A prefix
// that is written but not in the table gives none, so that SiUnit refuses the unit instead of
// reading it at a wrong scale.
std::optional<double> PrefixFactor(const RecordValue* prefix) {
  if (prefix == nullptr || prefix->kind != RecordValue::Kind::Enumeration)
    return 1.0;
  static const std::map<std::string, double> kPrefixes = {
      {"EXA", 1e18},  {"PETA", 1e15},  {"TERA", 1e12},   {"GIGA", 1e9},
      {"MEGA", 1e6},  {"KILO", 1e3},   {"HECTO", 1e2},   {"DECA", 1e1},
      {"DECI", 1e-1}, {"CENTI", 1e-2}, {"MILLI", 1e-3},  {"MICRO", 1e-6},
      {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18}};
  const auto found = kPrefixes.find(prefix->text);
  if (found == kPrefixes.end()) return std::nullopt;
  return found->second;
}

// Serves the name only, never the factor. A prefix missing from this shorter table shows as "?":
// MEGA still scales by 1e6 in PrefixFactor, but its name starts with "?".
const char* PrefixName(const RecordValue* prefix) {
  if (prefix == nullptr || prefix->kind != RecordValue::Kind::Enumeration)
    return "";
  static const std::map<std::string, const char*> kNames = {
      {"KILO", "k"},  {"DECI", "d"},  {"CENTI", "c"},
      {"MILLI", "m"}, {"MICRO", "u"}, {"NANO", "n"}};
  const auto found = kNames.find(prefix->text);
  return found == kNames.end() ? "?" : found->second;
}

// A kind from the parts a complex unit declares beside its SI or
// conversion part.
std::optional<Kind> DeclaredKind(const Record& record) {
  // The first match decides. A record with none of these parts gives none, and the callers then
  // keep the kind they worked out themselves.
  if (record.Is("LENGTH_UNIT")) return Kind::Length;
  if (record.Is("AREA_UNIT")) return Kind::Area;
  if (record.Is("VOLUME_UNIT")) return Kind::Volume;
  if (record.Is("PLANE_ANGLE_UNIT")) return Kind::Angle;
  if (record.Is("SOLID_ANGLE_UNIT")) return Kind::SolidAngle;
  return std::nullopt;
}

std::optional<StepUnit> SiUnit(const Record& record, std::string& why) {
  const RecordValue* prefix = record.Argument("SI_UNIT", 0);
  const RecordValue* name = record.Argument("SI_UNIT", 1);
  const std::optional<double> scale = PrefixFactor(prefix);
  // The scale is none only for an unknown prefix; it must be tested here, since it is dereferenced
  // below without another check.
  if (name == nullptr || name->kind != RecordValue::Kind::Enumeration ||
      !scale) {
    why = "#" + std::to_string(record.number) + " is an SI unit it cannot name";
    return std::nullopt;
  }
  StepUnit unit;
  const std::string p = PrefixName(prefix);
  // Lengths go to millimetres, hence the 1000 per metre: MILLI gives 0.001 * 1000 = 1, CENTI gives
  // 10, and no prefix gives 1000.
  if (name->text == "METRE") {
    unit = {Kind::Length, *scale * 1000.0, NormalUnit(p + "m")};
  } else if (name->text == "SQUARE_METRE") {
    // The prefix is raised to the power together with the metre: CENTI with SQUARE_METRE is (0.01
    // * 1000)^2 = 100 square millimetres, a square centimetre, not a hundredth of a square metre.
    unit = {Kind::Area, std::pow(*scale * 1000.0, 2),
            NormalUnit(p + "m") + "2"};
  } else if (name->text == "CUBIC_METRE") {
    unit = {Kind::Volume, std::pow(*scale * 1000.0, 3),
            NormalUnit(p + "m") + "3"};
  } else if (name->text == "RADIAN") {
    unit = {Kind::Angle, *scale, p + "rad"};
  } else if (name->text == "STERADIAN") {
    unit = {Kind::SolidAngle, *scale, p + "sr"};
  } else {
    // A name outside the list is kept, not refused: its factor is the prefix alone, and the whole
    // SI name follows the prefix letter.
    unit = {Kind::Other, *scale, p + name->text};
  }
  if (const std::optional<Kind> declared = DeclaredKind(record)) {
    // A METRE in a record that also declares PLANE_ANGLE_UNIT contradicts itself and is refused. A
    // unit of kind Other is not compared and stays Other.
    if (*declared != unit.kind && unit.kind != Kind::Other) {
      why = "#" + std::to_string(record.number) + " declares a " + name->text +
            " as another kind of unit";
      return std::nullopt;
    }
  }
  return unit;
}

// Declared ahead because the conversion and derived readers call it for the units beneath them,
// while it calls them in turn.
std::optional<StepUnit> UnitAt(const RecordGraph& graph, long number, int depth,
                               std::string& why);

// 'INCH' as MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#mm): its factor is
// the conversion's, whatever its name says.
std::optional<StepUnit> ConversionUnit(const RecordGraph& graph,
                                       const Record& record, int depth,
                                       std::string& why) {
  const RecordValue* name = record.Argument("CONVERSION_BASED_UNIT", 0);
  const RecordValue* factor = record.Argument("CONVERSION_BASED_UNIT", 1);
  const std::string at = "#" + std::to_string(record.number);
  if (factor == nullptr || factor->kind != RecordValue::Kind::Reference) {
    why = at + " is a conversion of no measure";
    return std::nullopt;
  }
  const std::optional<Record> measure = graph.Find(factor->reference);
  // MeasureWithUnit returns only parts with at least two arguments, so both indexes below exist.
  // The pointers reach into the record held in measure, which has to outlive them.
  const Record::Part* part = measure ? MeasureWithUnit(*measure) : nullptr;
  const RecordValue* value = part ? &part->arguments[0] : nullptr;
  const RecordValue* base = part ? &part->arguments[1] : nullptr;
  // The number may be wrapped in a type, as in LENGTH_MEASURE(25.4), so it is tested and read
  // through Untyped.
  if (value == nullptr || !value->Untyped().IsNumber() || base == nullptr ||
      base->kind != RecordValue::Kind::Reference) {
    why = at + "'s conversion is not a measure with its unit";
    return std::nullopt;
  }
  std::optional<StepUnit> unit = UnitAt(graph, base->reference, depth + 1, why);
  if (!unit) return std::nullopt;
  // The base is already in the tool's unit, so chained conversions multiply: an inch of 25.4 mm
  // gives 25.4 * 1 = 25.4, and a foot declared as 12 of those inches gives 12 * 25.4 = 304.8.
  unit->factor *= value->Untyped().number;
  // The record's own declaration overrides the base's kind, without the comparison SiUnit makes;
  // with no declaration the base's kind stays.
  if (const std::optional<Kind> declared = DeclaredKind(record))
    unit->kind = *declared;
  const std::string named =
      name && name->kind == RecordValue::Kind::Text ? name->text : "";
  // The base's name must not remain, since the factor is no longer the base's; a conversion
  // without a usable name becomes "?".
  unit->name = named.empty() ? "?" : NormalUnit(named);
  return unit;
}

// A product of units to powers: a length squared is an area.
std::optional<StepUnit> DerivedUnit(const RecordGraph& graph,
                                    const Record& record, int depth,
                                    std::string& why) {
  const RecordValue* elements = record.Argument("DERIVED_UNIT", 0);
  const std::string at = "#" + std::to_string(record.number);
  if (elements == nullptr || elements->kind != RecordValue::Kind::List) {
    why = at + " is a derived unit of no elements";
    return std::nullopt;
  }
  // Starts as the empty product. A list without elements comes back like this: kind Other, factor
  // 1 and no name.
  StepUnit unit{Kind::Other, 1.0, ""};
  double lengthPower = 0;
  bool lengthsOnly = true;
  for (const RecordValue& element : elements->items) {
    const std::optional<Record> part =
        element.kind == RecordValue::Kind::Reference
            ? graph.Find(element.reference)
            : std::nullopt;
    const RecordValue* base =
        part ? part->Argument("DERIVED_UNIT_ELEMENT", 0) : nullptr;
    const RecordValue* power =
        part ? part->Argument("DERIVED_UNIT_ELEMENT", 1) : nullptr;
    // One bad element refuses the whole unit, since a product with a factor left out would have a
    // wrong scale.
    if (base == nullptr || base->kind != RecordValue::Kind::Reference ||
        power == nullptr || !power->IsNumber()) {
      why = at + " has an element that is no unit to a power";
      return std::nullopt;
    }
    const std::optional<StepUnit> factor =
        UnitAt(graph, base->reference, depth + 1, why);
    if (!factor) return std::nullopt;
    // The factor is raised to the element's power: centimetres to the power 2 give 10^2 = 100, and
    // seconds to the power -1 give 1^-1 = 1.
    unit.factor *= std::pow(factor->factor, power->number);
    lengthsOnly = lengthsOnly && factor->kind == Kind::Length;
    if (factor->kind == Kind::Length) lengthPower += power->number;
    // Element names are joined by dots with the power behind each, a power of 1 left unwritten: a
    // and b squared become "a.b2".
    unit.name += (unit.name.empty() ? "" : ".") + factor->name;
    if (power->number != 1)
      unit.name += std::to_string(static_cast<long>(power->number));
  }
  // The powers are summed over all elements, so a length times a length squared is 1 + 2 = 3, a
  // volume. Any element that is not a length, even an area, leaves the product as Other.
  if (lengthsOnly && lengthPower == 2) unit.kind = Kind::Area;
  if (lengthsOnly && lengthPower == 3) unit.kind = Kind::Volume;
  if (lengthsOnly && lengthPower == 1) unit.kind = Kind::Length;
  return unit;
}

std::optional<StepUnit> UnitAt(const RecordGraph& graph, long number, int depth,
                               std::string& why) {
  const std::string at = "#" + std::to_string(number);
  // Tested before the lookup, so units that refer to each other in a circle end here: depths 0 to
  // 8 are read and depth 9 is refused.
  if (depth > kDepthLimit) {
    why = at + " is declared through too many other units";
    return std::nullopt;
  }
  const std::optional<Record> record = graph.Find(number);
  if (!record) {
    why = at + " is not an entity the file holds";
    return std::nullopt;
  }
  // A complex record carries several parts, and the first form found in this order decides how it
  // is read; parts such as LENGTH_UNIT beside it only serve DeclaredKind.
  if (record->Is("SI_UNIT")) return SiUnit(*record, why);
  if (record->Is("CONVERSION_BASED_UNIT"))
    return ConversionUnit(graph, *record, depth, why);
  if (record->Is("DERIVED_UNIT"))
    return DerivedUnit(graph, *record, depth, why);
  why = at + " " + record->TypeText() + " is not a unit the tool reads";
  return std::nullopt;
}

}  // namespace

// Matches the end of the type name, which takes in the subtypes. The size test comes first because
// the subtraction would wrap around on a shorter name. The result points into record, so the
// caller must keep the record while using it.
const Record::Part* MeasureWithUnit(const Record& record) {
  const std::string suffix = "MEASURE_WITH_UNIT";
  for (const Record::Part& part : record.parts) {
    const bool named = part.type.size() >= suffix.size() &&
                       part.type.compare(part.type.size() - suffix.size(),
                                         suffix.size(), suffix) == 0;
    if (named && part.arguments.size() >= 2) return &part;
  }
  return nullptr;
}

// Starts the depth count at 0. why is written only when the result is none, so a caller should not
// read it after a success.
std::optional<StepUnit> ReadUnit(const RecordGraph& graph, long unit,
                                 std::string& why) {
  return UnitAt(graph, unit, 0, why);
}

// Returns a reference into this object, valid as long as the object is. Kinds it keeps no unit
// for, such as SolidAngle, get the static empty one, which outlives the call.
const std::optional<StepUnit>& ContextUnits::Of(StepUnit::Kind kind) const {
  static const std::optional<StepUnit> kNone;
  switch (kind) {
    case Kind::Length:
      return length;
    case Kind::Area:
      return area;
    case Kind::Volume:
      return volume;
    case Kind::Angle:
      return angle;
    default:
      return kNone;
  }
}

ContextUnits UnitsOfContext(const RecordGraph& graph, long context) {
  ContextUnits units;
  const std::optional<Record> record = graph.Find(context);
  const RecordValue* list =
      record ? record->Argument("GLOBAL_UNIT_ASSIGNED_CONTEXT", 0) : nullptr;
  if (list == nullptr || list->kind != RecordValue::Kind::List) return units;
  for (const RecordValue& item : list->items) {
    if (item.kind != RecordValue::Kind::Reference) continue;
    // The reason is dropped: a unit that cannot be read is skipped, and the others in the list
    // still count.
    std::string why;
    const std::optional<StepUnit> unit = ReadUnit(graph, item.reference, why);
    if (!unit) continue;
    // Where a context lists two units of one kind, the later one stands.
    if (unit->kind == Kind::Length) units.length = unit;
    if (unit->kind == Kind::Area) units.area = unit;
    if (unit->kind == Kind::Volume) units.volume = unit;
    if (unit->kind == Kind::Angle) units.angle = unit;
  }
  // Done after the loop so that a declared area wins wherever it stands in the list. With inches
  // the length's factor gives 25.4 * 25.4 = 645.16.
  if (units.length && !units.area) {
    units.area =
        StepUnit{Kind::Area, units.length->factor * units.length->factor,
                 units.length->name + "2"};
  }
  if (units.length && !units.volume) {
    // For inches this is 25.4 cubed, 16387.064.
    units.volume = StepUnit{Kind::Volume, std::pow(units.length->factor, 3),
                            units.length->name + "3"};
  }
  return units;
}

ContextUnits UnitsOfRepresentation(const RecordGraph& graph,
                                   long representation) {
  const std::optional<Record> record = graph.Find(representation);
  if (!record || record->parts.empty()) return {};
  // A complex representation names its context in its REPRESENTATION part.
  const Record::Part* part = record->Find("REPRESENTATION");
  // A simple record has a single part under its own type name, and its context is the third
  // argument there.
  if (part == nullptr) part = &record->parts.front();
  if (part->arguments.size() < 3 ||
      part->arguments[2].kind != RecordValue::Kind::Reference)
    return {};
  return UnitsOfContext(graph, part->arguments[2].reference);
}

}  // namespace idcard
