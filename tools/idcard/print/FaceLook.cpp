/*
 * Decides how each face of a part is shown, from the rows that fail and the distances measured.
 * FaceLooksOf gives each face its own colour and deviation, marks the faces under the narrowest
 * failing elements, and only then settles the colours, since that last step depends on both. Tree
 * serves the walks down from an element to its faces.
 */
#include "print/FaceLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace idcard {

namespace {

// How far along the scale from a face's colour to the failure colour a face
// just beyond tolerance starts, so that every face out of tolerance reads
// in the failure colour's tone.
constexpr double kFirstStepToRed = 0.6;

std::array<int, 3> Towards(const std::array<int, 3>& from,
                           const std::array<int, 3>& to, double t) {
  std::array<int, 3> mixed{};
  for (int i = 0; i < 3; ++i)
    mixed[i] = static_cast<int>(std::lround(from[i] + (to[i] - from[i]) * t));
  return mixed;
}

// With tolerance 0.1, largest 0.5 and deviation 0.3, along is 0.5 and the colour lies 0.6 + 0.4 *
// 0.5 = 0.8 of the way to failure.
std::array<int, 3> ScaleColour(const std::array<int, 3>& own,
                               const std::array<int, 3>& failure,
                               double deviation, double tolerance,
                               double largest) {
  // Written as a negation so that a NaN deviation keeps the face's own colour too.
  if (!(deviation > tolerance)) return own;
  const double span = largest - tolerance;
  const double along = span > 0.0 ? (deviation - tolerance) / span : 1.0;
  return Towards(
      own, failure,
      kFirstStepToRed + (1.0 - kFirstStepToRed) * std::clamp(along, 0.0, 1.0));
}

// The elements of part by UID, and a walk over what lies under one.
class Tree {
 public:
  // Keeps pointers into part.elements, so the part must outlive the tree and stay unchanged. Of
  // elements sharing a UID the last one is found.
  explicit Tree(const StepPart& part) {
    for (const MeasuredElement& e : part.elements) myElements[e.uid] = &e;
  }

  const MeasuredElement* Find(const std::string& uid) const {
    const auto found = myElements.find(uid);
    return found == myElements.end() ? nullptr : found->second;
  }

  // Calls visit on uid and every element under it, each once.
  void Walk(const std::string& uid,
            const std::function<void(const MeasuredElement&)>& visit) const {
    std::set<std::string> seen;
    std::vector<std::string> pending = {uid};
    while (!pending.empty()) {
      const std::string next = pending.back();
      pending.pop_back();
      const MeasuredElement* e = Find(next);
      // Faces may share an edge, so it can be pending twice; the second time it is dropped, as is
      // a UID the part does not have.
      if (e == nullptr || !seen.insert(next).second) continue;
      visit(*e);
      pending.insert(pending.end(), e->children.begin(), e->children.end());
    }
  }

 private:
  std::map<std::string, const MeasuredElement*> myElements;
};

// The failing elements that hold no other failing element: those the
// failure is narrowed down to.
std::set<std::string> NarrowestFailing(const Tree& tree,
                                       const std::vector<std::string>& uids) {
  // Where a solid and one of its faces both fail, the walk from the solid meets the face: the
  // solid is left out and its other faces stay unmarked.
  const std::set<std::string> failing(uids.begin(), uids.end());
  std::set<std::string> narrowest;
  for (const std::string& uid : failing) {
    bool holdsAnother = false;
    tree.Walk(uid, [&](const MeasuredElement& e) {
      holdsAnother = holdsAnother || (e.uid != uid && failing.count(e.uid));
    });
    if (!holdsAnother) narrowest.insert(uid);
  }
  return narrowest;
}

std::array<int, 3> OwnColourOf(const MeasuredElement& face) {
  return face.color[0] == kPyxNeverSetColor ? kUncoloured : face.color;
}

}  // namespace

std::vector<std::array<int, 3>> OwnColoursOf(const StepPart& part) {
  std::set<std::array<int, 3>> colours;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemFace) colours.insert(OwnColourOf(e));
  }
  return {colours.begin(), colours.end()};
}

std::map<std::string, FaceLook> FaceLooksOf(
    const StepPart& part, const std::vector<std::string>& failingUids,
    const std::map<std::string, double>& deviations, double tolerance,
    const std::array<int, 3>& failure) {
  const Tree tree(part);
  // Starting at the tolerance keeps the span of the scale from going negative.
  double largest = tolerance;
  for (const auto& entry : deviations)
    largest = std::max(largest, entry.second);
  std::map<std::string, FaceLook> looks;
  for (const MeasuredElement& e : part.elements) {
    if (e.kind != ElemFace) continue;
    FaceLook& look = looks[e.uid];
    look.own = OwnColourOf(e);
    look.colour = look.own;
    const auto measured = deviations.find(e.uid);
    if (measured != deviations.end()) look.deviation = measured->second;
  }
  for (const std::string& uid : NarrowestFailing(tree, failingUids)) {
    tree.Walk(uid, [&](const MeasuredElement& e) {
      if (e.kind == ElemFace) looks[e.uid].failing = true;
    });
  }
  // A face under a failing element but measured within tolerance counts as failing and still keeps
  // its own colour: where a deviation is known, it alone decides the colour.
  for (auto& [uid, look] : looks) {
    if (look.deviation) {
      look.failing = look.failing || *look.deviation > tolerance;
      look.colour = ScaleColour(look.colour, failure, *look.deviation,
                                tolerance, largest);
    } else if (look.failing) {
      look.colour = failure;
    }
  }
  return looks;
}

}  // namespace idcard
