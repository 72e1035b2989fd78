/*
 * Judges the solids of a part and returns a list of findings on validity, open edges, tolerances,
 * small edges, thin faces and crossing faces. FindQuality first reports solids the reader could
 * not make, then runs JudgeSolid on each placed solid. The costly SolidChecks are run once per
 * definition and shared by its placements, while the other criteria are worked out on each
 * placement. A Judged carries the context through the criteria, and its Add appends to the one
 * shared list.
 */
#include "judge/quality/QualityCheck.h"

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

#include "judge/compare/SolidChecks.h"
#include "judge/rows/ElementUids.h"
#include "judge/rows/RowMaker.h"

namespace idcard {

namespace {

// The crossing faces' search meshes them within a hundredth of the part's
// size: coarse, since it only finds the candidates, each measured exactly.
constexpr double kMeshShare = 1e-2;

// Indexed by the status number, in the order of Open CASCADE's BRepCheck_Status; an entry added or
// moved in the middle would misname those after it.
const char* const kStatusNames[] = {"no error",
                                    "invalid point on curve",
                                    "invalid point on curve on surface",
                                    "invalid point on surface",
                                    "no 3d curve",
                                    "multiple 3d curve",
                                    "invalid 3d curve",
                                    "no curve on surface",
                                    "invalid curve on surface",
                                    "invalid curve on closed surface",
                                    "invalid same range flag",
                                    "invalid same parameter flag",
                                    "invalid degenerated flag",
                                    "free edge",
                                    "invalid multi connexity",
                                    "invalid range",
                                    "empty wire",
                                    "redundant edge",
                                    "self intersecting wire",
                                    "no surface",
                                    "invalid wire",
                                    "redundant wire",
                                    "intersecting wires",
                                    "invalid imbrication of wires",
                                    "empty shell",
                                    "redundant face",
                                    "invalid imbrication of shells",
                                    "unorientable shape",
                                    "not closed",
                                    "not connected",
                                    "subshape not in shape",
                                    "bad orientation",
                                    "bad orientation of subshape",
                                    "invalid polygon on triangulation",
                                    "invalid tolerance value",
                                    "enclosed region",
                                    "check failed"};

// Calls visit on each sub-shape of that type of shape, once each.
template <typename Visit>
void ForEach(const TopoDS_Shape& shape, TopAbs_ShapeEnum type, Visit visit) {
  // The map holds a sub-shape once even where several parents share it, so an edge between two
  // faces is visited one time.
  TopTools_IndexedMapOfShape subs;
  TopExp::MapShapes(shape, type, subs);
  for (int i = 1; i <= subs.Extent(); ++i) visit(subs(i));
}

// Fixed at six decimals, as 12.5 gives "12.500000", for the texts of findings; the measures beside
// them keep the full double.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// What every criterion needs of the solid it judges.
struct Judged {
  // Most members are references, so what they name must outlive the Judged; callers keep the label
  // in a local for that reason.
  const ElementUids& elements;
  const std::string& label;  // the solid's, as its rows name it
  const std::string& uid;
  const QualityLimits& limits;
  double diagonal;
  std::vector<QualityFinding>& found;

  // Const although it appends: found is a reference, and only the list it refers to changes. The
  // set of UIDs arrives sorted and without duplicates, and so does the finding's vector.
  void Add(QualityCriterion criterion, std::string kind, std::string text,
           const std::set<std::string>& uids, double measure,
           bool fails) const {
    found.push_back({criterion, label, uid, std::move(kind), std::move(text),
                     std::vector<std::string>(uids.begin(), uids.end()),
                     measure, fails});
  }
};

// The UIDs of sites of the solid judged (SolidChecks.h).
std::set<std::string> UidsOf(const Judged& j, const TopoDS_Shape& solid,
                             const std::set<SolidChecks::Site>& sites) {
  // Sites hold a type and an index from 1 rather than a shape. Looking the index up in the maps of
  // this very placement gives this placement's UIDs, even where the checks ran on another one.
  TopTools_IndexedMapOfShape faces, edges;
  TopExp::MapShapes(solid, TopAbs_FACE, faces);
  TopExp::MapShapes(solid, TopAbs_EDGE, edges);
  std::set<std::string> uids;
  for (const auto& [type, index] : sites) {
    const TopTools_IndexedMapOfShape& map = type == TopAbs_FACE ? faces : edges;
    // A site on the solid itself, or an index past the map's end, gets no UID here and falls back
    // to the solid's below.
    const std::string uid = type == TopAbs_SOLID || index > map.Extent()
                                ? std::string()
                                : j.elements.Uid(map(index));
    uids.insert(uid.empty() ? j.uid : uid);
  }
  return uids;
}

void AddValidity(const Judged& j, const TopoDS_Shape& solid,
                 const SolidChecks& checks) {
  // A checker that failed is itself a failing finding; the statuses that were gathered are still
  // reported after it.
  if (!checks.checkFailure.empty()) {
    j.Add(QualityCriterion::Validity, "check failed",
          "the checker failed on it (" + checks.checkFailure + ")", {j.uid}, 1,
          true);
  }
  for (const auto& [status, sites] : checks.statuses) {
    const char* name = CheckStatusName(status);
    // The count is of distinct UIDs, not of sites: three sites of which two fall back to the
    // solid's UID make two elements.
    const std::set<std::string> on = UidsOf(j, solid, sites);
    j.Add(QualityCriterion::Validity, name,
          std::string(name) + " on " + std::to_string(on.size()) +
              (on.size() == 1 ? " element" : " elements"),
          on, static_cast<double>(on.size()), true);
  }
}

// An edge's length and a face's area as measured for the card; measured
// here where the shape is none of the card's elements.
double LengthOf(const Judged& j, const TopoDS_Shape& edge) {
  const MeasuredElement* e = j.elements.Find(edge);
  // kPyxNeverSetMeasure marks a length that was not measured; it must not enter a sum, so such an
  // edge is measured below.
  if (e && e->length != kPyxNeverSetMeasure) return e->length;
  GProp_GProps props;
  BRepGProp::LinearProperties(edge, props);
  // For linear properties the mass is the curve's length.
  return props.Mass();
}

double AreaOf(const Judged& j, const TopoDS_Shape& face) {
  const MeasuredElement* f = j.elements.Find(face);
  if (f && f->area != kPyxNeverSetMeasure) return f->area;
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  // For surface properties the mass is the area.
  return props.Mass();
}

// Edges bounding one face of the shape, and edges bounding more than two.
void AddClosed(const Judged& j, const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  // Maps each edge to the faces that use it; the length of that list tells a free edge from a
  // sound one.
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
  std::set<std::string> open, nonManifold;
  double openLength = 0.0, nonManifoldLength = 0.0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(faces.FindKey(i));
    // A seam is listed twice with its one face.
    const int count = faces(i).Extent();
    // A degenerated edge, such as the pole of a sphere, is a point in space and has no second face
    // to join. Two entries mean two faces or one seam, both closed.
    if (BRep_Tool::Degenerated(edge) || count == 2) continue;
    const bool free = count == 1;
    (free ? open : nonManifold).insert(j.elements.Uid(edge));
    (free ? openLength : nonManifoldLength) += LengthOf(j, edge);
  }
  // One finding per kind, with the total length as its measure; kind serves both as the finding's
  // name and inside its text, as in "4 free edges, 12.500000 long".
  auto add = [&](const char* kind, const std::set<std::string>& edges,
                 double length) {
    if (edges.empty()) return;
    j.Add(QualityCriterion::Closed, kind,
          std::to_string(edges.size()) + " " + kind + ", " + Number(length) +
              " long",
          edges, length, true);
  };
  add("free edges", open, openLength);
  add("non-manifold edges", nonManifold, nonManifoldLength);
}

// The largest tolerance over the gap limit, and where it is.
struct Largest {
  double tolerance = 0.0;
  std::string where;

  void Take(double t, const std::string& at) {
    // Strictly greater, so of equal tolerances the first one taken keeps its place; AddGaps takes
    // edges before vertices.
    if (t > tolerance) *this = {t, at};
  }
};

void AddGaps(const Judged& j, const TopoDS_Shape& solid) {
  // The limit depends on the part's diagonal, so that it is the same for each solid of the part.
  const double limit = j.limits.GapFor(j.diagonal);
  std::set<std::string> over;
  Largest largest;
  int edges = 0, vertices = 0;
  // Vertices are reported through the UIDs of the edges that end in them, hence the map from
  // vertex to edges.
  TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
  TopExp::MapShapesAndAncestors(solid, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);
  ForEach(solid, TopAbs_EDGE, [&](const TopoDS_Shape& edge) {
    const double t = BRep_Tool::Tolerance(TopoDS::Edge(edge));
    if (t <= limit) return;
    ++edges;
    over.insert(j.elements.Uid(edge));
    largest.Take(t, j.elements.Uid(edge));
  });
  for (int i = 1; i <= vertexEdges.Extent(); ++i) {
    const double t =
        BRep_Tool::Tolerance(TopoDS::Vertex(vertexEdges.FindKey(i)));
    if (t <= limit) continue;
    ++vertices;
    std::string on;
    // Each edge at the vertex joins the finding's elements, while the text names just the last of
    // them. The finding may therefore list more elements than the edges and vertices it counts.
    for (const TopoDS_Shape& edge : vertexEdges(i)) {
      on = j.elements.Uid(edge);
      over.insert(on);
    }
    largest.Take(t, "a vertex of " + on);
  }
  if (over.empty()) return;
  // A wide tolerance does not fail the solid; the last argument makes this a finding that only
  // warns of it.
  j.Add(QualityCriterion::Gap, "tolerances over the gap limit",
        std::to_string(edges) + " edges, " + std::to_string(vertices) +
            " vertices over " + Number(limit) + "; largest " +
            Number(largest.tolerance) + " on " + largest.where,
        over, largest.tolerance, false);
}

// The largest tolerance among the shape's vertices, or 0 where it has none, in which case
// UnderLimit counts the element as small and not as degenerate.
double VertexTolerance(const TopoDS_Shape& shape) {
  double largest = 0.0;
  ForEach(shape, TopAbs_VERTEX, [&](const TopoDS_Shape& v) {
    largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(v)));
  });
  return largest;
}

// The elements under a limit, and those of them under their own vertices'
// tolerance (no longer a feature of the part: a defect).
struct UnderLimit {
  std::set<std::string> small, degenerate;
  // Negative means that nothing was taken yet; sizes are 0 or more.
  double least = -1.0;

  // Callers pass only elements already under the limit. An edge 0.004 long whose vertices have a
  // tolerance of 0.005 is degenerate, since its ends cannot be told apart; with a tolerance of
  // 0.001 it is merely small.
  void Take(const std::string& uid, double size, double vertexTolerance) {
    (size < vertexTolerance ? degenerate : small).insert(uid);
    if (least < 0.0 || size < least) least = size;
  }

  // Makes up to two findings: small elements are reported without failing, degenerate ones fail.
  // The words what and measure fit the text to edges ("long") or faces ("wide").
  void Report(const Judged& j, QualityCriterion criterion, const char* what,
              const char* measure, double limit) const {
    if (!small.empty()) {
      j.Add(criterion, std::string(what) + " under the limit",
            std::to_string(small.size()) + " " + what + " " + measure +
                " under " + Number(limit) + "; least " + Number(least),
            small, least, false);
    }
    if (!degenerate.empty()) {
      j.Add(criterion, std::string(what) + " within their vertices' tolerance",
            std::to_string(degenerate.size()) + " " + what + " " + measure +
                " under their own vertices' tolerance",
            degenerate, least, true);
    }
  }
};

void AddSmall(const Judged& j, const TopoDS_Shape& solid) {
  const double limit = j.limits.SmallFor(j.diagonal);
  UnderLimit under;
  ForEach(solid, TopAbs_EDGE, [&](const TopoDS_Shape& edge) {
    // Degenerated edges have no length by design and would otherwise all be reported as defects.
    if (BRep_Tool::Degenerated(TopoDS::Edge(edge))) return;
    const double length = LengthOf(j, edge);
    // The vertices' tolerance is looked up only for edges under the limit, which are few in a
    // sound solid.
    if (length < limit)
      under.Take(j.elements.Uid(edge), length, VertexTolerance(edge));
  });
  under.Report(j, QualityCriterion::Small, "edges", "long", limit);
}

// A face's width: twice its area over its boundary's length, which is the
// width of a long strip and the radius of a disc.
double WidthOf(const Judged& j, const TopoDS_Shape& face) {
  double perimeter = 0.0;
  ForEach(face, TopAbs_EDGE,
          [&](const TopoDS_Shape& edge) { perimeter += LengthOf(j, edge); });
  // A strip of 100 by 0.1 gives 2 * 10 / 200.2, about 0.1; a disc of radius 3 gives 2 * 9pi / 6pi
  // = 3. With no boundary length there is nothing to divide by, and -1 says so.
  return perimeter > 0.0 ? 2.0 * AreaOf(j, face) / perimeter : -1.0;
}

void AddThin(const Judged& j, const TopoDS_Shape& solid) {
  const double limit = j.limits.ThinFor(j.diagonal);
  UnderLimit under;
  ForEach(solid, TopAbs_FACE, [&](const TopoDS_Shape& face) {
    const double width = WidthOf(j, face);
    // Leaves out the -1 of a face without boundary length, which would otherwise pass for the
    // thinnest of all.
    if (width >= 0.0 && width < limit)
      under.Take(j.elements.Uid(face), width, VertexTolerance(face));
  });
  under.Report(j, QualityCriterion::Thin, "faces", "wide", limit);
}

void AddIntersections(const Judged& j, const TopoDS_Shape& solid,
                      const SolidChecks& checks) {
  // As with validity, a failed search is reported as a failure, so that an empty list of crossings
  // is not taken for a result.
  if (!checks.searchFailure.empty()) {
    j.Add(QualityCriterion::Intersection, "search failed",
          "the search failed on it (" + checks.searchFailure + ")", {j.uid}, 1,
          true);
  }
  if (checks.crossings.empty()) return;
  // A set, because one face may cross several others: pairs (1, 5) and (1, 7) name three faces,
  // while the measure stays 2, the number of pairs.
  std::set<SolidChecks::Site> sites;
  for (const auto& [a, b] : checks.crossings) {
    sites.insert({TopAbs_FACE, a});
    sites.insert({TopAbs_FACE, b});
  }
  const std::size_t pairs = checks.crossings.size();
  j.Add(QualityCriterion::Intersection, "crossing faces",
        std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") +
            " of faces cross or touch",
        UidsOf(j, solid, sites), static_cast<double>(pairs), true);
}

// The order of these calls is the order of a solid's findings in the list. Only the first and last
// use the shared checks; the rest measure this placement.
void JudgeSolid(const Judged& j, const TopoDS_Shape& solid,
                const SolidChecks& checks) {
  AddValidity(j, solid, checks);
  AddClosed(j, solid);
  AddGaps(j, solid);
  AddSmall(j, solid);
  AddThin(j, solid);
  AddIntersections(j, solid, checks);
}

// The shells that are in no solid: where the file declared a solid the
// reader could not make, its faces are left there.
std::vector<std::size_t> LooseShells(const StepPart& part,
                                     const std::vector<TopoDS_Shape>& shapes) {
  TopTools_MapOfShape inSolids;
  for (std::size_t i = 0; i < part.elements.size(); ++i) {
    if (part.elements[i].kind != ElemSolid) continue;
    // The iterator gives the solid's direct children with the solid's placement applied, and the
    // map compares placement too. A shell is thus found here only if it sits where its solid does.
    for (TopoDS_Iterator it(shapes[i]); it.More(); it.Next())
      inSolids.Add(it.Value());
  }
  std::vector<std::size_t> loose;
  for (std::size_t i = 0; i < part.elements.size(); ++i) {
    if (part.elements[i].kind == ElemShell && !inSolids.Contains(shapes[i]))
      loose.push_back(i);
  }
  return loose;
}

// How many different solids the reader made, each placed once or more.
int SolidsMade(const StepPart& part, const std::vector<TopoDS_Shape>& shapes) {
  TopTools_MapOfShape made;
  for (std::size_t i = 0; i < part.elements.size(); ++i) {
    // Taking the placement off makes the copies of one solid equal: a plate and a bolt placed four
    // times count as two, which is comparable with the number of solids the file declares.
    if (part.elements[i].kind == ElemSolid)
      made.Add(shapes[i].Located(TopLoc_Location()));
  }
  return made.Extent();
}

// Where the file declares more solids than the reader made, a failing
// finding says so, and the shells left open are judged for their free edges.
void AddLostSolids(const StepPart& part,
                   const std::vector<TopoDS_Shape>& shapes,
                   const ElementUids& elements, const QualityLimits& limits,
                   std::vector<QualityFinding>& found) {
  const int made = SolidsMade(part, shapes);
  // As many solids made as declared, or more, means none was lost.
  if (part.declaredSolids <= made) return;
  const std::vector<std::size_t> loose = LooseShells(part, shapes);
  std::set<std::string> uids;
  std::string left;
  for (std::size_t i : loose) {
    uids.insert(part.elements[i].uid);
    left += (left.empty() ? "" : ", ") + part.elements[i].uid;
  }
  // The first element stands for the whole part here, which is why FindQuality turns away a part
  // without elements.
  const std::string label = Label(part.elements.front());
  const Judged root{elements, label,         part.elements.front().uid,
                    limits,   part.diagonal, found};
  // The measure is how many are lost: 3 declared and 1 made gives 2. With no loose shell to point
  // at, the finding falls on the first element.
  root.Add(QualityCriterion::Solid, "solids not made",
           "the file declares " + std::to_string(part.declaredSolids) +
               (part.declaredSolids == 1 ? " solid" : " solids") +
               " (MANIFOLD_SOLID_BREP), the reader made " +
               std::to_string(made) +
               (left.empty() ? "" : "; their faces are left in " + left),
           uids.empty() ? std::set<std::string>{root.uid} : uids,
           part.declaredSolids - made, true);
  for (std::size_t i : loose) {
    const MeasuredElement& shell = part.elements[i];
    const std::string shellLabel = Label(shell);
    // Only the closed criterion is run on a loose shell, under the shell's own label and UID.
    AddClosed({elements, shellLabel, shell.uid, limits, part.diagonal, found},
              shapes[i]);
  }
}

}  // namespace

// A number outside the table, below 0 or beyond its end, gets a general name instead of an index
// out of bounds.
const char* CheckStatusName(int status) {
  return status >= 0 && status < static_cast<int>(std::size(kStatusNames))
             ? kStatusNames[status]
             : "unknown status";
}

// Needs shapes to run parallel to part.elements, with shapes[i] the shape of element i; where the
// sizes differ, or there are no elements, the list comes back empty.
std::vector<QualityFinding> FindQuality(const StepPart& part,
                                        const std::vector<TopoDS_Shape>& shapes,
                                        const QualityLimits& limits) {
  std::vector<QualityFinding> found;
  if (shapes.size() != part.elements.size() || part.elements.empty())
    return found;
  const ElementUids elements(part, shapes);
  // Run before the loop, so that lost solids head the list.
  AddLostSolids(part, shapes, elements, limits, found);
  // Each solid checked once however often it is placed.
  std::map<const TopoDS_TShape*, SolidChecks> checked;
  for (std::size_t i = 0; i < part.elements.size(); ++i) {
    const MeasuredElement& e = part.elements[i];
    if (e.kind != ElemSolid) continue;
    // Placements of one solid share their TShape and differ only in location, so its address
    // identifies the definition; shapes keeps it alive throughout.
    const TopoDS_TShape* definition = shapes[i].TShape().get();
    auto it = checked.find(definition);
    if (it == checked.end()) {
      // On a part with a diagonal of 250 the deflection is 0.01 * 250 = 2.5.
      it = checked
               .emplace(definition,
                        CheckSolid(shapes[i], kMeshShare * part.diagonal))
               .first;
    }
    const std::string label = Label(e);
    // The label and UID are this placement's own, so a defect in a solid placed three times is
    // reported three times, once under each.
    JudgeSolid({elements, label, e.uid, limits, part.diagonal, found},
               shapes[i], it->second);
  }
  return found;
}

}  // namespace idcard
