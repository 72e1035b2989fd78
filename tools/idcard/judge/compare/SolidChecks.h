#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDCHECKS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDCHECKS_H_

#include <TopAbs_ShapeEnum.hxx>
#include <TopoDS_Shape.hxx>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace idcard {

// What the costly quality checks find on a solid, each defect by where it
// is: a face or an edge by its index in the solid's map of that type
// (TopExp::MapShapes, from 1), or the solid itself (TopAbs_SOLID, 0). The
// same for every placement of one solid, so that a solid an assembly
// places many times is checked once.
struct SolidChecks {
  using Site = std::pair<TopAbs_ShapeEnum, int>;

  // By the shape checker's status: where it is.
  std::map<int, std::set<Site>> statuses;
  std::string checkFailure;  // the checker failed: why
  // The pairs of faces that cross, by index.
  std::vector<std::pair<int, int>> crossings;
  std::string searchFailure;  // the search failed: why
};

// The shape checker's statuses and the crossing faces of solid, its faces
// meshed within deflection for the search.
SolidChecks CheckSolid(const TopoDS_Shape& solid, double deflection);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_JUDGE_COMPARE_SOLIDCHECKS_H_
