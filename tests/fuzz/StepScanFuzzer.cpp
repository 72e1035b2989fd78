// libFuzzer target: the input is the text of a STEP file, given to the
// check of its records. The sanitizers catch memory and undefined-behaviour
// faults; the checks below catch broken promises: a bounded nesting never
// overruns the stack, every finding names what is wrong, and a text that is
// no STEP file has no findings beside that.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "read/scan/StepScan.h"

// The tool's own types, in a program of its own.
using namespace idcard;

namespace {

// A few of the schema's types, so that the checks of types, misspellings
// and typed references have something to find.
bool Known(const std::string& type) {
  static const std::set<std::string> known = {"CARTESIAN_POINT",
                                              "DIRECTION",
                                              "AXIS2_PLACEMENT_3D",
                                              "VECTOR",
                                              "LINE",
                                              "ORIENTED_EDGE",
                                              "EDGE_CURVE",
                                              "VERTEX_POINT",
                                              "PRODUCT",
                                              "SHAPE_ASPECT",
                                              "PROPERTY_DEFINITION",
                                              "REPRESENTATION",
                                              "STYLED_ITEM",
                                              "LENGTH_UNIT",
                                              "NAMED_UNIT",
                                              "SI_UNIT"};
  return known.count(type) > 0;
}

// Those of them the reader recurses through while it builds the shape, so
// that loops both refused and only found are reached.
bool ShapeBearing(const std::string& type) {
  static const std::set<std::string> bearing = {"CARTESIAN_POINT",
                                                "DIRECTION",
                                                "AXIS2_PLACEMENT_3D",
                                                "VECTOR",
                                                "LINE",
                                                "ORIENTED_EDGE",
                                                "EDGE_CURVE",
                                                "VERTEX_POINT",
                                                "SHAPE_ASPECT",
                                                "PROPERTY_DEFINITION"};
  return bearing.count(type) > 0;
}

void Broken(const char* promise) {
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const StepScan scan = ScanStepText(text, Known, ShapeBearing);
  if (!scan.step && (!scan.damage.empty() || !scan.refusals.empty()))
    Broken("a text that is no STEP file has findings");
  for (const auto* findings : {&scan.damage, &scan.refusals}) {
    if (findings->size() > 100) Broken("more findings kept than the limit");
    for (const ReadFinding& finding : *findings)
      if (finding.what.empty()) Broken("a finding that says nothing");
  }
  for (const ReadFinding& finding : scan.refusals)
    if (!finding.shape) Broken("a refusal of what bears on nothing measured");
  return 0;
}
