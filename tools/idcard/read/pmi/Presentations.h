#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PRESENTATIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PRESENTATIONS_H_

#include <vector>

#include "read/scan/RecordGraph.h"

namespace idcard {

// How the file links semantic PMI and its presentation: by draughting
// model item associations, each naming an element and an annotation that
// presents it.

// The annotations that present element, once each, in the file's order; a
// datum no association names is presented by those of its features.
std::vector<long> PresentationsOf(const RecordGraph& graph, long element);

// The elements an annotation presents, once each, in the file's order.
std::vector<long> ElementsPresentedBy(const RecordGraph& graph,
                                      long annotation);

// The plain shape aspects (read/ItemOwner.h) an annotation's associations
// name beside its elements: the geometry it points at, once per
// association, so an aspect associated twice is there twice.
std::vector<long> AspectsAssociatedWith(const RecordGraph& graph,
                                        long annotation);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_PRESENTATIONS_H_
