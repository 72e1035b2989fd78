/*
 * Walks the part's elements in order, making each the card's current element, setting its
 * properties and then adding it to the card's list. A call that does not return S_OK ends the walk
 * with false, and elements added before it are not taken back here.
 */
#include "print/IdCardFiller.h"

#include <string>

#include "print/CardPairs.h"

namespace idcard {

bool FillIdCard(PyxIdCardManager& card, const StepPart& part,
                const std::string& reportName, const AuditTrail* audit) {
  card.PutToRootName(reportName.c_str());
  // front() needs part.elements to hold at least one element.
  card.PutToRootUID(part.elements.front().uid.c_str());
  for (const MeasuredElement& e : part.elements) {
    if (card.Create_element() != S_OK) return false;
    // Only the other kinds are given a UID here; the root's was put above.
    if (e.kind == ElemPart) {
      card.CurrentElementIsRoot();
    } else {
      card.PutToCurrentUID(e.uid.c_str());
    }
    card.PutToCurrentName(e.name.c_str());
    card.PutToCurrentTypeOfElement(e.kind);
    card.PutToCurrentVolume(e.volume);
    card.PutToCurrentArea(e.area);
    card.PutToCurrentLength(e.length);
    // The card is handed plain C arrays, so the coordinates are copied into locals first.
    double centroid[3] = {e.centroid[0], e.centroid[1], e.centroid[2]};
    card.PutToCurrentCentroid(centroid);
    double position[4][3];
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 3; ++column)
        position[row][column] = e.position[row][column];
    }
    card.PutToCurrentPosition(position);
    card.PutToCurrentColor(e.color[0], e.color[1], e.color[2]);
    card.PutToCurrentVisible(e.visible);
    for (const std::string& child : e.children)
      card.PutToCurrentChildrenList(child.c_str());
    auto pairs = CardPairsOf(part, e);
    if (audit && e.kind == ElemPart) {
      const auto run = AuditPairsOf(*audit);
      pairs.insert(pairs.end(), run.begin(), run.end());
    }
    for (const auto& [key, value] : pairs)
      card.PutToCurrentValue(key.c_str(), value.c_str());
    if (card.AddCurrentInElementList() != S_OK) return false;
  }
  return true;
}

}  // namespace idcard
