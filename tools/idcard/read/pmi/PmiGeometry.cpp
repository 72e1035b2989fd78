#include "read/pmi/PmiGeometry.h"

#include <set>
#include <string>

#include "read/pmi/ToleranceForms.h"
#include "read/scan/RecordLinks.h"

namespace idcard {

namespace {

// Deeper than any real chain of aspects; a file whose aspects loop ends.
constexpr int kDepthLimit = 16;

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void AddReference(const RecordValue* value, std::vector<long>& to) {
  if (value == nullptr) return;
  if (value->kind == RecordValue::Kind::Reference)
    to.push_back(value->reference);
  // A select written typed (SET_REPRESENTATION_ITEM((#1,#2))) holds its
  // references in its argument.
  if (value->kind == RecordValue::Kind::List ||
      value->kind == RecordValue::Kind::Typed) {
    for (const RecordValue& item : value->items) AddReference(&item, to);
  }
}

class Walk {
 public:
  explicit Walk(const RecordGraph& graph) : myGraph(graph) {}

  void Element(long number, int depth) {
    if (depth > kDepthLimit || !mySeen.insert(number).second) return;
    const std::optional<Record> record = myGraph.Find(number);
    if (!record) return;
    Usages(number);
    std::vector<long> next;
    for (const Record::Part& part : record->parts) {
      // A tolerance's toleranced aspect.
      if (IsToleranceType(part.type) && part.arguments.size() > 3)
        AddReference(&part.arguments[3], next);
      // A size's aspect.
      if ((part.type == "DIMENSIONAL_SIZE" || part.type == "ANGULAR_SIZE" ||
           part.type == "DIMENSIONAL_SIZE_WITH_PATH") &&
          !part.arguments.empty())
        AddReference(&part.arguments[0], next);
      // Both aspects of a location or another relationship of two.
      if ((part.type == "SHAPE_ASPECT_RELATIONSHIP" ||
           EndsWith(part.type, "_LOCATION") ||
           part.type == "DIMENSIONAL_LOCATION_WITH_PATH") &&
          part.arguments.size() > 3) {
        AddReference(&part.arguments[2], next);
        AddReference(&part.arguments[3], next);
      }
    }
    // A composite aspect's components, and a datum's features: the other
    // side of the relationships that relate them.
    for (const long user : myGraph.Users(number)) {
      if (myGraph.Is(user, "SHAPE_ASPECT_RELATIONSHIP"))
        Relationship(user, number, next);
      // A derived aspect (a centre plane, whose own item is a placement)
      // applies to the faces of the aspects it is derived from.
      if (myGraph.Is(user, "SHAPE_ASPECT_DERIVING_RELATIONSHIP") &&
          ReferenceOf(myGraph, user, 2) == number)
        next.push_back(ReferenceOf(myGraph, user, 3));
    }
    for (const long to : next) Element(to, depth + 1);
  }

  std::vector<long> items;

 private:
  // Where number is a composite aspect, its components; where it is a
  // datum, the features related to it.
  void Relationship(long relationship, long number, std::vector<long>& next) {
    const std::optional<Record> record = myGraph.Find(relationship);
    const RecordValue* relating =
        record ? record->Argument("SHAPE_ASPECT_RELATIONSHIP", 2) : nullptr;
    const RecordValue* related =
        record ? record->Argument("SHAPE_ASPECT_RELATIONSHIP", 3) : nullptr;
    if (relating == nullptr || related == nullptr) return;
    const bool composite = myGraph.Is(number, "COMPOSITE_SHAPE_ASPECT") ||
                           myGraph.Is(number, "COMPOSITE_GROUP_SHAPE_ASPECT") ||
                           myGraph.Is(number, "CENTRE_OF_SYMMETRY") ||
                           myGraph.Is(number, "COMPOSITE_UNIT_SHAPE_ASPECT");
    if (composite && relating->reference == number)
      next.push_back(related->reference);
    if (myGraph.Is(number, "DATUM") && related->reference == number)
      next.push_back(relating->reference);
  }

  // The items the usages of number identify.
  void Usages(long number) {
    for (const long user : myGraph.Users(number)) {
      const bool usage =
          myGraph.Is(user, "GEOMETRIC_ITEM_SPECIFIC_USAGE") ||
          myGraph.Is(user, "ITEM_IDENTIFIED_REPRESENTATION_USAGE");
      if (!usage) continue;
      const std::optional<Record> record = myGraph.Find(user);
      if (!record || record->parts.empty()) continue;
      const Record::Part* part =
          record->Find("ITEM_IDENTIFIED_REPRESENTATION_USAGE");
      if (part == nullptr) part = &record->parts.front();
      if (part->arguments.size() < 5) continue;
      const RecordValue& definition = part->arguments[2];
      if (definition.kind != RecordValue::Kind::Reference ||
          definition.reference != number)
        continue;
      std::vector<long> identified;
      AddReference(&part->arguments[4], identified);
      for (const long item : identified) {
        if (myItems.insert(item).second) items.push_back(item);
      }
    }
  }

  const RecordGraph& myGraph;
  std::set<long> mySeen;
  std::set<long> myItems;
};

}  // namespace

std::vector<long> PmiGeometryItems(const RecordGraph& graph, long element) {
  Walk walk(graph);
  walk.Element(element, 0);
  return walk.items;
}

}  // namespace idcard
