// Which face or edge of after each one before's PMI applies to is, when
// faces share a centroid: a solid's face and its copy on a shell outside
// the solid, as the NIST models carry for datums and their targets.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "judge/compare/PmiCarriers.h"

namespace idcard {

namespace {

MeasuredElement Element(const std::string& uid, TypeOfElement kind,
                        std::vector<std::string> children = {}) {
  MeasuredElement e;
  e.uid = uid;
  e.kind = kind;
  e.children = std::move(children);
  return e;
}

MeasuredElement Face(const std::string& uid, std::array<double, 3> centroid,
                     double area) {
  MeasuredElement e = Element(uid, ElemFace);
  e.centroid = centroid;
  e.area = area;
  return e;
}

PmiElement Pmi(const std::string& id, std::vector<std::string> uids) {
  return {id, "DATUM_FEATURE", id, std::move(uids)};
}

// A solid whose face s bounds it, and a shell outside it whose face copy
// lies on s; one element applies to both, another to the copy alone. With
// copyFirst the copy comes first, the part's numbers otherwise alike.
struct Part {
  StepPart part;
  std::string solid, copy;  // the faces' UIDs
};

Part DatumPart(const std::string& prefix, bool copyFirst) {
  Part p;
  p.solid = prefix + "FACE-S";
  p.copy = prefix + "FACE-C";
  const MeasuredElement solidFace = Face(p.solid, {1, 2, 3}, 10);
  const MeasuredElement copy = Face(p.copy, {1, 2, 3}, 10);
  std::vector<MeasuredElement>& e = p.part.elements;
  e.push_back(Element(prefix + "SOLID-1", ElemSolid, {prefix + "SHELL-1"}));
  e.push_back(Element(prefix + "SHELL-1", ElemShell, {p.solid}));
  e.push_back(Element(prefix + "SHELL-2", ElemShell, {p.copy}));
  if (copyFirst) e.push_back(copy);
  e.push_back(solidFace);
  if (!copyFirst) e.push_back(copy);
  p.part.pmi.elements = {Pmi("K", {p.solid, p.copy}), Pmi("K1", {p.copy})};
  return p;
}

SolidMatching Solids(const StepPart& before, const StepPart& after) {
  SolidMatching m;
  m.pairs.emplace_back(&before.elements[0], &after.elements[0]);
  return m;
}

TEST(PmiCarriers, AFaceAndItsCopyOffTheSolidEachKeepTheirPartner) {
  const Part before = DatumPart("", false);
  for (const bool copyFirst : {false, true}) {
    SCOPED_TRACE(copyFirst ? "the copy first" : "the solid's face first");
    const Part after = DatumPart("after-", copyFirst);
    const auto matched = MatchPmiCarriers(
        before.part, after.part, Solids(before.part, after.part), 0.001);
    EXPECT_EQ(matched,
              (std::unordered_map<std::string, std::string>{
                  {before.solid, after.solid}, {before.copy, after.copy}}));
  }
}

TEST(PmiCarriers, FacesGeometryCannotTellApartArePairedOneToOneInOrder) {
  // A card read back: no solid says which is which.
  StepPart before;
  before.elements = {Face("FACE-1", {0, 0, 0}, 4), Face("FACE-2", {0, 0, 0}, 4),
                     Face("FACE-3", {0, 0, 0}, 9)};
  before.pmi.elements = {Pmi("A", {"FACE-1"}), Pmi("B", {"FACE-2"}),
                         Pmi("C", {"FACE-3"})};
  StepPart after = before;
  after.elements[2].centroid = {0, 0, 0.0005};  // moved within tolerance
  const auto matched = MatchPmiCarriers(before, after, {}, 0.001);
  EXPECT_EQ(
      matched,
      (std::unordered_map<std::string, std::string>{
          {"FACE-1", "FACE-1"}, {"FACE-2", "FACE-2"}, {"FACE-3", "FACE-3"}}));
}

TEST(PmiCarriers, AFaceMovedBeyondTheToleranceOrOnAnUnpairedSolidHasNone) {
  const Part before = DatumPart("", false);
  Part after = DatumPart("after-", false);
  after.part.elements[4].centroid = {1, 2, 3.01};  // the copy, moved
  EXPECT_EQ(MatchPmiCarriers(before.part, after.part,
                             Solids(before.part, after.part), 0.001),
            (std::unordered_map<std::string, std::string>{
                {before.solid, after.solid}}));
  EXPECT_EQ(MatchPmiCarriers(before.part, after.part, SolidMatching(), 0.001),
            (std::unordered_map<std::string, std::string>{}));
}

}  // namespace

}  // namespace idcard
