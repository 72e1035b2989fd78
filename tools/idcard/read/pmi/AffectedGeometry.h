#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_AFFECTEDGEOMETRY_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_AFFECTEDGEOMETRY_H_

#include <TopTools_IndexedMapOfShape.hxx>
#include <Transfer_TransientProcess.hxx>
#include <optional>
#include <vector>

#include "read/scan/RecordGraph.h"
#include "read/step/ModelEntities.h"

namespace idcard {

// The faces and edges a PMI element or shape aspect applies to, as the
// file's records link them (read/pmi/PmiGeometry.h: composite aspects to their
// components, a datum to its features), measured in millimetres on the
// shapes the reader transferred them to.
class AffectedGeometry {
 public:
  AffectedGeometry(const RecordGraph& graph, const ModelEntities& entities,
                   const Handle(Transfer_TransientProcess) & process)
      : myGraph(graph), myEntities(entities), myProcess(process) {}

  // The area of the faces the elements apply to, each face once; none
  // where they apply to no face the reader transferred.
  std::optional<double> Area(const std::vector<long>& elements) const;
  // The length of the edges they apply to (not those of their faces),
  // likewise.
  std::optional<double> CurveLength(const std::vector<long>& elements) const;
  // Each element's own area (or curve length) added up: faces two of them
  // apply to count twice; none where none applies to any.
  std::optional<double> TotalArea(const std::vector<long>& elements) const;
  std::optional<double> TotalCurveLength(
      const std::vector<long>& elements) const;

 private:
  std::optional<double> Total(const std::vector<long>& elements,
                              TopAbs_ShapeEnum kind) const;
  // The shapes of one kind the reader transferred the elements' items to.
  TopTools_IndexedMapOfShape Shapes(const std::vector<long>& elements,
                                    TopAbs_ShapeEnum kind) const;

  const RecordGraph& myGraph;
  const ModelEntities& myEntities;
  Handle(Transfer_TransientProcess) myProcess;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_PMI_AFFECTEDGEOMETRY_H_
