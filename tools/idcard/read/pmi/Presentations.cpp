/*
 * Follows association records between semantic elements and annotations, in both directions. Each
 * lookup starts at the users of an entity, keeps the associations that name it on the expected
 * side, and collects what they name on the other: index 2 is the element's side, index 4 the
 * annotation's. A datum can take a detour through its features. Results are entity numbers, and an
 * empty list means no link was found.
 */
#include "read/pmi/Presentations.h"

#include <algorithm>
#include <string>

#include "read/pmi/ItemOwner.h"
#include "read/scan/RecordLinks.h"

namespace idcard {

namespace {

constexpr const char* kAssociation = "DRAUGHTING_MODEL_ITEM_ASSOCIATION";

// Only a record of a single type passes, since callers read its arguments by plain index. The
// prefix test also accepts longer type names that begin with kAssociation.
bool IsAssociation(const RecordGraph& graph, long entity) {
  const std::vector<std::string>& types = graph.Types(entity);
  return types.size() == 1 && types.front().rfind(kAssociation, 0) == 0;
}

// Zero stands for no reference and is dropped; the first occurrence sets the order.
void AddOnce(long entity, std::vector<long>& to) {
  if (entity != 0 && std::find(to.begin(), to.end(), entity) == to.end())
    to.push_back(entity);
}

// What the associations that name entity at index from give at index to.
std::vector<long> Associated(const RecordGraph& graph, long entity,
                             std::size_t from, std::size_t to) {
  std::vector<long> found;
  for (const long user : graph.Users(entity)) {
    if (IsAssociation(graph, user) && ReferenceOf(graph, user, from) == entity)
      AddOnce(ReferenceOf(graph, user, to), found);
  }
  return found;
}

// The features a datum is related to, by shape aspect relationships that
// relate a feature to it.
std::vector<long> FeaturesOf(const RecordGraph& graph, long datum) {
  std::vector<long> features;
  for (const long user : graph.Users(datum)) {
    // The feature is at index 2 and the datum at 3; a relationship that names this datum only at 2
    // adds nothing.
    if (graph.Is(user, "SHAPE_ASPECT_RELATIONSHIP") &&
        ReferenceOf(graph, user, 3, "SHAPE_ASPECT_RELATIONSHIP") == datum)
      AddOnce(ReferenceOf(graph, user, 2, "SHAPE_ASPECT_RELATIONSHIP"),
              features);
  }
  return features;
}

}  // namespace

std::vector<long> PresentationsOf(const RecordGraph& graph, long element) {
  std::vector<long> annotations = Associated(graph, element, 2, 4);
  // Annotations linked to the datum itself win: those of its features are a fallback and are not
  // merged in.
  if (!annotations.empty() || !graph.Is(element, "DATUM")) return annotations;
  for (const long feature : FeaturesOf(graph, element)) {
    for (const long annotation : Associated(graph, feature, 2, 4))
      AddOnce(annotation, annotations);
  }
  return annotations;
}

std::vector<long> ElementsPresentedBy(const RecordGraph& graph,
                                      long annotation) {
  return Associated(graph, annotation, 4, 2);
}

// Walks the users itself instead of calling Associated, whose AddOnce would merge repeated aspects
// and change the count.
std::vector<long> AspectsAssociatedWith(const RecordGraph& graph,
                                        long annotation) {
  std::vector<long> aspects;
  for (const long user : graph.Users(annotation)) {
    if (!IsAssociation(graph, user) ||
        ReferenceOf(graph, user, 4) != annotation)
      continue;
    const long aspect = ReferenceOf(graph, user, 2);
    if (IsPlainAspect(graph, aspect)) aspects.push_back(aspect);
  }
  return aspects;
}

}  // namespace idcard
