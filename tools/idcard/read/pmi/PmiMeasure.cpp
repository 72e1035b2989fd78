/*
 * Turns a number and the unit it carries into a measure in the tool's own units, and writes it as
 * text. A record and an already read item both end in InUnit, the one place that converts; angles
 * stay in radians until Number writes them in degrees.
 */
#include "read/pmi/PmiMeasure.h"

#include <cmath>
#include <cstdio>

#include "read/scan/UnitReading.h"

namespace idcard {

namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;

std::optional<PmiMeasure> InUnit(double value,
                                 const std::optional<StepUnit>& unit) {
  if (!unit) return std::nullopt;
  PmiMeasure measure;
  measure.kind = unit->kind;
  measure.value = unit->ToTool(value);
  // The number stays as written here, with the unit's name beside it, so Text gives both.
  if (unit->kind == StepUnit::Kind::Other) {
    measure.value = value;
    measure.unit = unit->name;
  }
  return measure;
}

}  // namespace

std::string PmiNumber(double value) {
  char text[32];
  // -0.0 equals 0.0, so it is written "0" and not "-0".
  std::snprintf(text, sizeof text, "%.6g", value == 0.0 ? 0.0 : value);
  return text;
}

std::string PmiMeasure::Number() const {
  // An angle held as 1.570796 rad is written "90".
  return PmiNumber(kind == StepUnit::Kind::Angle ? value * kDegreesPerRadian
                                                 : value);
}

std::string PmiMeasure::Text() const {
  switch (kind) {
    case StepUnit::Kind::Length:
      return Number() + " mm";
    case StepUnit::Kind::Angle:
      return Number() + " deg";
    case StepUnit::Kind::Area:
      return Number() + " mm2";
    default:
      return unit.empty() ? Number() : Number() + " " + unit;
  }
}

std::optional<PmiMeasure> ReadPmiMeasure(const RecordGraph& graph,
                                         long entity) {
  const std::optional<Record> record = graph.Find(entity);
  const Record::Part* part = record ? MeasureWithUnit(*record) : nullptr;
  if (part == nullptr || part->arguments.size() < 2) return std::nullopt;
  // The number may be wrapped in a typed value such as LENGTH_MEASURE(0.5).
  const RecordValue& value = part->arguments[0].Untyped();
  const RecordValue& unit = part->arguments[1];
  if (!value.IsNumber() || unit.kind != RecordValue::Kind::Reference)
    return std::nullopt;
  std::string why;
  return InUnit(value.number, ReadUnit(graph, unit.reference, why));
}

std::optional<PmiMeasure> PmiMeasureOf(const ItemValue& item) {
  if (!item.number) return std::nullopt;
  return InUnit(*item.number, item.unit);
}

}  // namespace idcard
