/*
 * Builds the card's line for one dimension. The dimension's own record gives only what it
 * measures; its values and tolerances sit in records that refer to it, so UsersAs searches the
 * graph backwards for them. ReadValues gathers the nominal value, the limits and the qualifiers,
 * AddTolerance the plus/minus bounds and the fit, and DimensionText sets them in a fixed order
 * with one unit for all the numbers.
 */
#include "read/pmi/DimensionText.h"

#include <optional>
#include <vector>

#include "read/pmi/PmiMeasure.h"
#include "read/pmi/PmiWords.h"
#include "read/scan/ItemReading.h"

namespace idcard {

namespace {

// What a dimension measures: a size's name ('diameter'), a location's
// ('linear distance').
std::string Measured(const Record& dimension) {
  const Record::Part* size = dimension.Carrying("DIMENSIONAL_SIZE");
  // The name's place depends on the kind: index 1 for a size, index 0 for a location. A part whose
  // type lacks "_SIZE" is therefore not read as a size but tried as a location.
  if (size && size->type.find("_SIZE") != std::string::npos)
    return dimension.Text(size->type, 1);
  const Record::Part* location =
      dimension.Carrying("SHAPE_ASPECT_RELATIONSHIP");
  return location ? dimension.Text(location->type, 0) : "";
}

// The entities of the graph that refer to number as argument index of type.
std::vector<Record> UsersAs(const RecordGraph& graph, long number,
                            const std::string& type, std::size_t index) {
  std::vector<Record> users;
  for (const long user : graph.Users(number)) {
    std::optional<Record> record = graph.Find(user);
    const RecordValue* value = record ? record->Argument(type, index) : nullptr;
    // A user may hold the number in another argument or under another type; it counts only with a
    // plain reference to the number at the place asked for.
    if (value && value->kind == RecordValue::Kind::Reference &&
        value->reference == number)
      users.push_back(std::move(*record));
  }
  return users;
}

// The value items of a dimension's representation, as read.
struct Values {
  // Each stays unset until an item gives it. The qualifiers of all the items run together in one
  // string, not kept apart by value.
  std::optional<PmiMeasure> nominal, upper, lower;
  std::string qualifiers;
};

void AddQualifiers(std::string& to, const std::string& more) {
  if (!more.empty()) to += (to.empty() ? "" : ", ") + more;
}

Values ReadValues(const RecordGraph& graph, long dimension) {
  Values values;
  for (const Record& link : UsersAs(
           graph, dimension, "DIMENSIONAL_CHARACTERISTIC_REPRESENTATION", 0)) {
    const RecordValue* held =
        link.Argument("DIMENSIONAL_CHARACTERISTIC_REPRESENTATION", 1);
    if (held == nullptr || held->kind != RecordValue::Kind::Reference) continue;
    for (const ItemValue& value :
         ReadRepresentationValues(graph, held->reference)) {
      const std::optional<PmiMeasure> measure = PmiMeasureOf(value);
      if (!measure) continue;
      // Limits are told by these exact item names, and a measure of any other name is taken as the
      // nominal value. A later item of the same sort replaces an earlier one.
      if (value.name == "upper limit") {
        values.upper = measure;
      } else if (value.name == "lower limit") {
        values.lower = measure;
      } else {
        values.nominal = measure;
      }
      AddQualifiers(values.qualifiers, PmiQualifiers(graph, value.entity));
    }
  }
  return values;
}

std::string Signed(const PmiMeasure& bound) {
  // A negative number is left to bring its own minus, so only zero and above get a sign here:
  // 0.127 gives "+0.127".
  return (bound.value < 0 ? "" : "+") + bound.Number();
}

// Its plus/minus bounds (" +0.1/-0.1") or its fit (", fit G6 hole"), in
// after where each goes.
void AddTolerance(const RecordGraph& graph, long dimension, std::string& bounds,
                  std::string& fit) {
  for (const Record& tolerance :
       UsersAs(graph, dimension, "PLUS_MINUS_TOLERANCE", 1)) {
    const RecordValue* range = tolerance.Argument("PLUS_MINUS_TOLERANCE", 0);
    const std::optional<Record> record =
        range && range->kind == RecordValue::Kind::Reference
            ? graph.Find(range->reference)
            : std::nullopt;
    if (!record) continue;
    // A fit has words instead of bounds. The first word found opens with ", fit " and the others
    // follow after a space, so "G6" and "hole" give ", fit G6 hole"; empty ones are skipped.
    if (record->Is("LIMITS_AND_FITS")) {
      for (std::size_t i = 0; i < 4; ++i) {
        const std::string word = record->Text("LIMITS_AND_FITS", i);
        if (!word.empty()) fit += (fit.empty() ? ", fit " : " ") + word;
      }
      continue;
    }
    const RecordValue* lower = record->Argument("TOLERANCE_VALUE", 0);
    const RecordValue* upper = record->Argument("TOLERANCE_VALUE", 1);
    if (lower == nullptr || upper == nullptr) continue;
    const std::optional<PmiMeasure> low =
        ReadPmiMeasure(graph, lower->reference);
    const std::optional<PmiMeasure> high =
        ReadPmiMeasure(graph, upper->reference);
    // The record states the lower bound first, the card the upper: lower -0.1 and upper 0.1 give "
    // +0.1/-0.1". A bound that reads as no measure shows as "?", so the other is still seen.
    bounds +=
        " " + (high ? Signed(*high) : "?") + "/" + (low ? Signed(*low) : "?");
  }
}

// The unit the card says a dimension's values in.
std::string UnitWords(const PmiMeasure& measure) {
  const std::string text = measure.Text();
  const std::size_t space = text.find(' ');
  // The space is kept so that the result can be appended as it is: "12 mm" gives " mm". A text
  // without a space has no unit to give.
  return space == std::string::npos ? "" : text.substr(space);
}

}  // namespace

std::string DimensionText(const RecordGraph& graph, long dimension) {
  const std::optional<Record> record = graph.Find(dimension);
  if (!record) return "";
  std::string text = Measured(*record);
  const Values values = ReadValues(graph, dimension);
  std::string bounds, fit;
  AddTolerance(graph, dimension, bounds, fit);
  // The numbers are written bare and this one measure supplies the unit for all of them, so the
  // values of a dimension are taken to share it.
  const std::optional<PmiMeasure>& unit =
      values.nominal ? values.nominal : values.lower;
  // A nominal value goes before limits, and limits serve only as a pair: 11.9 and 12.1 give
  // "11.9..12.1".
  if (values.nominal) {
    text += (text.empty() ? "" : " ") + values.nominal->Number() + bounds;
  } else if (values.lower && values.upper) {
    text += (text.empty() ? "" : " ") + values.lower->Number() + ".." +
            values.upper->Number();
  } else {
    text += ", no value" + bounds;
  }
  if (unit) text += UnitWords(*unit);
  // The fit follows the unit because it is no number in that unit: "diameter 12 mm, fit G6 hole".
  text += fit;
  if (!values.qualifiers.empty()) text += ", " + values.qualifiers;
  return text;
}

}  // namespace idcard
