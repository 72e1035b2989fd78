#include "judge/compare/SolidChecks.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfOrientedShape.hxx>
#include <TopoDS_Iterator.hxx>

#include "judge/quality/FaceCrossings.h"
#include "part/OcctGuard.h"

namespace idcard {

namespace {

// The solid's faces and edges by index, where its defects are shown.
struct SiteMaps {
  explicit SiteMaps(const TopoDS_Shape& solid) {
    TopExp::MapShapes(solid, TopAbs_FACE, faces);
    TopExp::MapShapes(solid, TopAbs_EDGE, edges);
  }

  // Where a status on sub (within context, where there is one) is shown:
  // on a face or an edge itself, a wire's on its face, a vertex's on its
  // edge; else on the solid.
  SolidChecks::Site Of(const TopoDS_Shape& sub,
                       const TopoDS_Shape* context) const {
    for (const TopoDS_Shape* s : {&sub, context}) {
      if (s == nullptr) continue;
      if (const int face = faces.FindIndex(*s)) return {TopAbs_FACE, face};
      if (const int edge = edges.FindIndex(*s)) return {TopAbs_EDGE, edge};
    }
    return {TopAbs_SOLID, 0};
  }

  TopTools_IndexedMapOfShape faces, edges;
};

void Note(SolidChecks& checks, const BRepCheck_ListOfStatus& statuses,
          const SolidChecks::Site& site) {
  for (const BRepCheck_Status status : statuses) {
    if (status != BRepCheck_NoError) checks.statuses[status].insert(site);
  }
}

// Every sub-shape as the checker visited it, with its own statuses and
// those it has within each shape that holds it.
void CollectStatuses(const BRepCheck_Analyzer& analyzer,
                     const TopoDS_Shape& shape, const SiteMaps& maps,
                     TopTools_MapOfOrientedShape& seen, SolidChecks& checks) {
  if (!seen.Add(shape)) return;
  const Handle(BRepCheck_Result)& result = analyzer.Result(shape);
  if (!result.IsNull()) {
    Note(checks, result->Status(), maps.Of(shape, nullptr));
    for (result->InitContextIterator(); result->MoreShapeInContext();
         result->NextShapeInContext()) {
      Note(checks, result->StatusOnShape(),
           maps.Of(shape, &result->ContextualShape()));
    }
  }
  for (TopoDS_Iterator it(shape); it.More(); it.Next())
    CollectStatuses(analyzer, it.Value(), maps, seen, checks);
}

}  // namespace

SolidChecks CheckSolid(const TopoDS_Shape& solid, double deflection) {
  SolidChecks checks;
  const SiteMaps maps(solid);
  RunGuarded(
      [&] {
        const BRepCheck_Analyzer analyzer(solid);
        if (analyzer.IsValid()) return;
        TopTools_MapOfOrientedShape seen;
        CollectStatuses(analyzer, solid, maps, seen, checks);
        if (checks.statuses.empty())
          checks.statuses[BRepCheck_CheckFail].insert({TopAbs_SOLID, 0});
      },
      checks.checkFailure);
  RunGuarded(
      [&] {
        for (const auto& [a, b] : CrossingFaces(solid, deflection))
          checks.crossings.emplace_back(maps.faces.FindIndex(a),
                                        maps.faces.FindIndex(b));
      },
      checks.searchFailure);
  return checks;
}

}  // namespace idcard
