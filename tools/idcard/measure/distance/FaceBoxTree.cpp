/*
 * Finds the nearest of a set of boxed faces by a best-first search over a binary tree. The
 * constructor lists the face indices in myOrder, and Build sorts ranges of it in place, so that a
 * leaf is just such a range. Nearest takes nodes from a priority queue and, past the caller's
 * first guess, calls distance only for faces whose own box is nearer than the best so far.
 */
#include "measure/distance/FaceBoxTree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace idcard {

namespace {

// Faces a leaf holds at most.
constexpr std::size_t kLeafSize = 2;

double Centre(const Bnd_Box& box, int axis) {
  // Bnd_Box::Get throws on a void box, so a void one sorts as if centred at 0.
  if (box.IsVoid()) return 0.0;
  double low[3], high[3];
  box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
  return (low[axis] + high[axis]) / 2.0;
}

int LongestAxis(const Bnd_Box& box) {
  if (box.IsVoid()) return 0;
  double low[3], high[3];
  box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
  int axis = 0;
  for (int a = 1; a < 3; ++a) {
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  }
  return axis;
}

}  // namespace

FaceBoxTree::FaceBoxTree(std::vector<Bnd_Box> boxes)
    : myBoxes(std::move(boxes)) {
  for (std::size_t i = 0; i < myBoxes.size(); ++i) myOrder.push_back(i);
  if (!myBoxes.empty()) Build(0, myBoxes.size());
}

// Splits the faces at the median of their centres along the longest axis
// of their box; the order of equal centres is the faces' own, so that the
// tree is the same from run to run.
std::size_t FaceBoxTree::Build(std::size_t first, std::size_t count) {
  // Kept as an index, since the recursive calls grow myNodes and may move its nodes. Being added
  // before its children, the root is node 0, where Nearest starts.
  const std::size_t index = myNodes.size();
  myNodes.emplace_back();
  Bnd_Box box;
  for (std::size_t i = first; i < first + count; ++i)
    box.Add(myBoxes[myOrder[i]]);
  myNodes[index].box = box;
  if (count <= kLeafSize) {
    myNodes[index].first = first;
    myNodes[index].count = count;
    return index;
  }
  const int axis = LongestAxis(box);
  const auto begin = myOrder.begin() + static_cast<std::ptrdiff_t>(first);
  // Neither half is empty, as count is at least 3 here: 5 faces split into 2 and 3, then the 3
  // into 1 and 2.
  const std::size_t half = count / 2;
  std::stable_sort(begin, begin + static_cast<std::ptrdiff_t>(count),
                   [this, axis](std::size_t a, std::size_t b) {
                     return Centre(myBoxes[a], axis) < Centre(myBoxes[b], axis);
                   });
  const std::size_t low = Build(first, half);
  const std::size_t high = Build(first + half, count - half);
  myNodes[index].children = {low, high};
  return index;
}

double FaceBoxTree::BoxDistance(const Bnd_Box& box, const gp_Pnt& point) {
  if (box.IsVoid()) return std::numeric_limits<double>::infinity();
  double low[3], high[3];
  box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
  const double at[3] = {point.X(), point.Y(), point.Z()};
  double squared = 0.0;
  for (int a = 0; a < 3; ++a) {
    // At most one difference is positive: for a box from 0 to 1 on each axis, the point (4, 5,
    // 0.5) gives 3, 4 and 0, so a distance of 5.
    const double out = std::max({low[a] - at[a], at[a] - high[a], 0.0});
    squared += out * out;
  }
  return std::sqrt(squared);
}

double FaceBoxTree::Nearest(const gp_Pnt& point, const FaceDistance& distance,
                            double enough, std::size_t* nearest) const {
  double best = std::numeric_limits<double>::infinity();
  if (myNodes.empty()) return best;
  // An index out of range counts as no guess; myBoxes.size() then matches no face.
  const std::size_t first =
      nearest && *nearest < myBoxes.size() ? *nearest : myBoxes.size();
  std::size_t found = first;
  if (first < myBoxes.size()) best = distance(first, point, best);
  // Nodes by their box's distance, the nearest first.
  using Entry = std::pair<double, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  open.emplace(BoxDistance(myNodes.front().box, point), 0);
  // The top entry bounds from below whatever is still queued, so once it reaches best nothing left
  // can improve on it.
  while (!open.empty() && open.top().first < best && best > enough) {
    const Node& node = myNodes[open.top().second];
    open.pop();
    if (node.count > 0) {
      for (std::size_t i = node.first; i < node.first + node.count; ++i) {
        const std::size_t face = myOrder[i];
        // A void box, at infinity, fails this test even while best is infinite.
        if (face == first || !(BoxDistance(myBoxes[face], point) < best))
          continue;
        const double d = distance(face, point, best);
        if (d < best) {
          best = d;
          found = face;
        }
      }
      continue;
    }
    for (std::size_t child : node.children)
      open.emplace(BoxDistance(myNodes[child].box, point), child);
  }
  if (nearest) *nearest = found;
  return best;
}

}  // namespace idcard
