/*
 * Turns measured values into STEP records added to a StepEdit. Stamp goes through the anchors and
 * calls Geometric, Assembly and Pmi, which write their value items first and then call Link to tie
 * them to the shape; the order matters, since a record refers to others by the numbers Add
 * returned for them. Values arrive in millimetres and are divided by myScale, or its square or
 * cube, on the way out. Each property written is also noted in myWritten, in a form for display.
 */
#include "print/StampWriter.h"

#include <PyxIdCardModel/model/PyxNeverSet.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace idcard {

namespace {

constexpr char kGeometric[] = "geometric validation property";
constexpr char kAssembly[] = "assembly validation property";
constexpr char kPmi[] = "pmi validation property";

// A real as STEP writes it, the shortest that reads back as the same
// double, with its point: 1., 0.25, 1.5E+04.
std::string StepReal(double value) {
  // Tries 15, 16, then 17 significant digits and stops at the first text that strtod reads back as
  // value; 17 are enough for any finite double. So 0.1 stays 0.1, while the sum 0.1 + 0.2 needs
  // all 17.
  char text[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*G", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  std::string real = text;
  if (real.find('.') != std::string::npos) return real;
  // %G writes no point for a whole number, so it is put in here: 3 becomes "3." and 1E+20 becomes
  // "1.E+20".
  const std::size_t exponent = real.find('E');
  return exponent == std::string::npos ? real + "."
                                       : real.insert(exponent, ".");
}

std::string Ref(long number) { return "#" + std::to_string(number); }

// The comparison is exact, as kPyxNeverSetMeasure is a marker and not the result of a calculation.
bool Measured(double value) { return value != kPyxNeverSetMeasure; }

// A value for the printout, to the digits a person reads.
std::string Readable(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

// edit is kept by reference, so it must outlive the writer.
StampWriter::StampWriter(StepEdit& edit, double millimetresPerUnit,
                         std::string unit)
    : myEdit(edit), myScale(millimetresPerUnit), myUnit(std::move(unit)) {}

void StampWriter::Stamp(const StepPart& part,
                        const std::vector<StampAnchor>& anchors) {
  for (const StampAnchor& anchor : anchors) {
    // An anchor whose target is not among the part's targets makes at() throw.
    const ValidationTarget& target = part.targets.at(anchor.target);
    Geometric(anchor.shape, anchor, target);
    // A solid of 0 means that the anchor names none. Otherwise the solid's own values go on a new
    // aspect, which keeps them apart from those of the whole definition.
    if (anchor.solid != 0)
      Geometric(SolidAspect(anchor), anchor,
                part.targets.at(anchor.solidTarget));
    if (anchor.assembly) Assembly(anchor, target);
    Pmi(anchor, target);
  }
}

// Volume, area and centroid; a shape that bounds no volume has its area
// and its surface's centroid alone.
void StampWriter::Geometric(long of, const StampAnchor& anchor,
                            const ValidationTarget& target) {
  // In a file in inches myScale is 25.4 and cube is 16387.064, so a volume of 16387.064 cubic
  // millimetres is written as 1.
  const double cube = myScale * myScale * myScale;
  if (Measured(target.volume) && target.volume != 0.0) {
    const double volume = target.volume / cube;
    Link(kGeometric, "volume", of,
         {Measure("volume measure", "VOLUME_MEASURE", volume,
                  PowerOf(anchor.lengthUnit, 3))},
         anchor.context);
    myWritten.push_back(
        {target.name, Property::Volume, Readable(volume) + " " + myUnit + "3"});
  }
  if (Measured(target.area)) {
    const double area = target.area / (myScale * myScale);
    Link(kGeometric, "surface area", of,
         {Measure("surface area measure", "AREA_MEASURE", area,
                  PowerOf(anchor.lengthUnit, 2))},
         anchor.context);
    myWritten.push_back(
        {target.name, Property::Area, Readable(area) + " " + myUnit + "2"});
  }
  // The first coordinate stands for the whole point: if it was never set, no centroid is written.
  if (Measured(target.centroid[0])) {
    Link(kGeometric, "centroid", of, {Point(target.centroid)}, anchor.context);
    myWritten.push_back(
        {target.name, Property::Centroid, ShownPoint(target.centroid)});
  }
}

// The number of an assembly's direct components, and the centroid of
// their notional solids.
void StampWriter::Assembly(const StampAnchor& anchor,
                           const ValidationTarget& target) {
  // Without children neither property is written, whatever the notional centroid holds.
  if (target.children == 0) return;
  Link(kAssembly, "number of children", anchor.shape,
       {Count("number of children", target.children)}, anchor.context);
  myWritten.push_back(
      {target.name, Property::Children, std::to_string(target.children)});
  if (!Measured(target.notionalCentroid[0])) return;
  Link(kAssembly, "notional solids centroid", anchor.shape,
       {Point(target.notionalCentroid)}, anchor.context);
  myWritten.push_back({target.name, Property::NotionalCentroid,
                       ShownPoint(target.notionalCentroid)});
}

// The file's PMI counts, one property whose representation holds them all.
void StampWriter::Pmi(const StampAnchor& anchor,
                      const ValidationTarget& target) {
  if (anchor.pmiCounts.empty()) return;
  std::vector<long> items;
  // Each count becomes an item and an entry of its own in myWritten, though the file gets a single
  // property for them all.
  for (const auto& [name, value] : anchor.pmiCounts) {
    items.push_back(Count(name, value));
    myWritten.push_back(
        {target.name, Property::Pmi, name + " " + std::to_string(value)});
  }
  Link(kPmi, "", anchor.shape, items, anchor.context);
}

// The definition's solid as an aspect of its shape, with the shape that
// says which solid it is.
long StampWriter::SolidAspect(const StampAnchor& anchor) {
  // The records are added in the order of their references: the property needs the aspect's
  // number, and the last record needs those of the property and the shape.
  const long aspect =
      myEdit.Add("SHAPE_ASPECT('solid','solid " + Ref(anchor.solid) + "'," +
                 Ref(anchor.shape) + ",.F.)");
  const long shape =
      myEdit.Add("SHAPE_REPRESENTATION('',(" + Ref(anchor.solid) + ")," +
                 Ref(anchor.context) + ")");
  const long property =
      myEdit.Add("PROPERTY_DEFINITION('','Shape for Validation Properties'," +
                 Ref(aspect) + ")");
  myEdit.Add("SHAPE_DEFINITION_REPRESENTATION(" + Ref(property) + "," +
             Ref(shape) + ")");
  return aspect;
}

void StampWriter::Link(const char* kind, const char* name, long of,
                       const std::vector<long>& items, long context) {
  std::string refs;
  // Joins the references with commas, as in "#12,#13" for two items.
  for (const long item : items) refs += (refs.empty() ? "" : ",") + Ref(item);
  const long representation =
      myEdit.Add(std::string("REPRESENTATION('") + name + "',(" + refs + ")," +
                 Ref(context) + ")");
  const long property = myEdit.Add(std::string("PROPERTY_DEFINITION('") + kind +
                                   "','" + name + "'," + Ref(of) + ")");
  myEdit.Add("PROPERTY_DEFINITION_REPRESENTATION(" + Ref(property) + "," +
             Ref(representation) + ")");
}

// Gives the same coordinates that Point writes, but rounded to ten significant digits.
std::string StampWriter::ShownPoint(
    const std::array<double, 3>& millimetres) const {
  return "(" + Readable(millimetres[0] / myScale) + ", " +
         Readable(millimetres[1] / myScale) + ", " +
         Readable(millimetres[2] / myScale) + ") " + myUnit;
}

long StampWriter::Point(const std::array<double, 3>& millimetres) {
  return myEdit.Add("CARTESIAN_POINT('centre point',(" +
                    StepReal(millimetres[0] / myScale) + "," +
                    StepReal(millimetres[1] / myScale) + "," +
                    StepReal(millimetres[2] / myScale) + "))");
}

// The count goes out as a real with its point, so 12 is written as "12." in the record.
long StampWriter::Count(const std::string& name, long value) {
  return myEdit.Add("VALUE_REPRESENTATION_ITEM('" + name + "',COUNT_MEASURE(" +
                    StepReal(static_cast<double>(value)) + "))");
}

long StampWriter::Measure(const char* name, const char* type, double value,
                          long unit) {
  return myEdit.Add(std::string("MEASURE_REPRESENTATION_ITEM('") + name + "'," +
                    type + "(" + StepReal(value) + ")," + Ref(unit) + ")");
}

// The file's length unit to a power, made once for each.
long StampWriter::PowerOf(long lengthUnit, int power) {
  // The key is the unit with the power, so anchors that share a length unit share its area and
  // volume units instead of adding the two records again for each value.
  const auto made = myPowers.find({lengthUnit, power});
  if (made != myPowers.end()) return made->second;
  const long element = myEdit.Add("DERIVED_UNIT_ELEMENT(" + Ref(lengthUnit) +
                                  "," + StepReal(power) + ")");
  const long unit = myEdit.Add("DERIVED_UNIT((" + Ref(element) + "))");
  myPowers[{lengthUnit, power}] = unit;
  return unit;
}

}  // namespace idcard
