#include "read/pmi/PmiRecords.h"

#include <algorithm>
#include <string>

#include "read/pmi/DatumText.h"
#include "read/pmi/DimensionText.h"
#include "read/pmi/PmiGeometry.h"
#include "read/pmi/ToleranceForms.h"
#include "read/pmi/ToleranceText.h"

namespace idcard {

namespace {

// The kinds of each group, most specific first: an element's kind is the
// first of its group that it has a part of.
const std::vector<std::string> kDimensions = {
    "ANGULAR_SIZE",
    "DIMENSIONAL_SIZE_WITH_PATH",
    "DIMENSIONAL_SIZE",
    "ANGULAR_LOCATION",
    "DIRECTED_DIMENSIONAL_LOCATION",
    "DIMENSIONAL_LOCATION_WITH_PATH",
    "DIMENSIONAL_LOCATION",
};
const std::vector<std::string> kTolerances = {
    "ANGULARITY_TOLERANCE",       "CIRCULAR_RUNOUT_TOLERANCE",
    "COAXIALITY_TOLERANCE",       "CONCENTRICITY_TOLERANCE",
    "CYLINDRICITY_TOLERANCE",     "FLATNESS_TOLERANCE",
    "LINE_PROFILE_TOLERANCE",     "PARALLELISM_TOLERANCE",
    "PERPENDICULARITY_TOLERANCE", "POSITION_TOLERANCE",
    "ROUNDNESS_TOLERANCE",        "STRAIGHTNESS_TOLERANCE",
    "SURFACE_PROFILE_TOLERANCE",  "SYMMETRY_TOLERANCE",
    "TOTAL_RUNOUT_TOLERANCE",     "GEOMETRIC_TOLERANCE",
};
// A target is a datum feature too: it is listed as a target.
const std::vector<std::string> kDatums = {
    "PLACED_DATUM_TARGET_FEATURE",
    "DATUM_TARGET",
    "DATUM_FEATURE",
};

using Text = std::string (*)(const RecordGraph&, long);

std::string DatumText(const RecordGraph& graph, long number) {
  return graph.Is(number, "DATUM_TARGET") ||
                 graph.Is(number, "PLACED_DATUM_TARGET_FEATURE")
             ? DatumTargetText(graph, number)
             : DatumLetter(graph, number);
}

std::string KindOf(const RecordGraph& graph, long number,
                   const std::vector<std::string>& kinds) {
  for (const std::string& kind : kinds) {
    if (graph.Is(number, kind)) {
      if (kind == "PLACED_DATUM_TARGET_FEATURE") return "DATUM_TARGET";
      return kind;
    }
  }
  return kinds.back();
}

// A group's elements, in the file's order: those of its kinds, and those
// of the types that name no kind (of the group's last).
void AddGroup(const RecordGraph& graph, const std::vector<std::string>& kinds,
              const std::vector<std::string>& kindless, Text text,
              std::vector<FilePmiElement>& elements) {
  std::vector<long> numbers;
  for (const auto* types : {&kinds, &kindless}) {
    for (const std::string& type : *types) {
      const std::vector<long>& of = graph.OfType(type);
      numbers.insert(numbers.end(), of.begin(), of.end());
    }
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const long number : numbers) {
    FilePmiElement e;
    e.entity = number;
    e.element.id = "PMI-" + std::to_string(elements.size() + 1);
    e.element.kind = KindOf(graph, number, kinds);
    e.element.text = text(graph, number);
    e.items = PmiGeometryItems(graph, number);
    elements.push_back(std::move(e));
  }
}

}  // namespace

std::vector<FilePmiElement> ReadPmiRecords(const RecordGraph& graph) {
  std::vector<FilePmiElement> elements;
  AddGroup(graph, kDimensions, {}, DimensionText, elements);
  AddGroup(graph, kTolerances, KindlessToleranceTypes(), ToleranceText,
           elements);
  AddGroup(graph, kDatums, {}, DatumText, elements);
  return elements;
}

}  // namespace idcard
