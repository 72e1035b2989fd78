#include "IdCardFiller.h"

#include <string>

#include "CardFormat.h"
#include "FileText.h"

namespace {

std::string Numbers(const std::array<double, 3>& v) {
  return card::Number(v[0]) + " " + card::Number(v[1]) + " " +
         card::Number(v[2]);
}

std::string Numbers(const std::array<int, 3>& v) {
  return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
         std::to_string(v[2]);
}

void PutMeasure(PyxIdCardManager& card, const char* key, double value) {
  if (value != kPyxNeverSetMeasure)
    card.PutToCurrentValue(key, card::Number(value).c_str());
}

// What was measured and shown, so that the card is the record a translation
// is judged by.
void PutMeasures(PyxIdCardManager& card, const MeasuredElement& e) {
  card.PutToCurrentValue(card::kKind, TypeOfElementName(e.kind));
  PutMeasure(card, card::kVolume, e.volume);
  PutMeasure(card, card::kArea, e.area);
  PutMeasure(card, card::kLength, e.length);
  if (e.centroid[0] != kPyxNeverSetMeasure)
    card.PutToCurrentValue(card::kCentroid, Numbers(e.centroid).c_str());
  if (e.color[0] != kPyxNeverSetColor)
    card.PutToCurrentValue(card::kColour, Numbers(e.color).c_str());
  card.PutToCurrentValue(card::kChildren,
                         std::to_string(e.children.size()).c_str());
}

void PutPart(PyxIdCardManager& card, const StepPart& part) {
  card.PutToCurrentValue(card::kUnits, part.units.c_str());
  card.PutToCurrentValue(card::kSource, part.source.c_str());
  card.PutToCurrentValue(card::kDiagonal, card::Number(part.diagonal).c_str());
  if (part.readFailures > 0) {
    card.PutToCurrentValue(card::kReadWarnings,
                           std::to_string(part.readFailures).c_str());
  }
  if (!part.missingFiles.empty()) {
    card.PutToCurrentValue(card::kMissingFiles,
                           JoinedNames(part.missingFiles).c_str());
  }
}

void PutEmbedded(PyxIdCardManager& card, const EmbeddedProperties& embedded) {
  if (embedded.volume) {
    card.PutToCurrentValue(card::kFileVolume,
                           card::Number(*embedded.volume).c_str());
  }
  if (embedded.area)
    card.PutToCurrentValue(card::kFileArea,
                           card::Number(*embedded.area).c_str());
  if (embedded.centroid) {
    card.PutToCurrentValue(card::kFileCentroid,
                           Numbers(*embedded.centroid).c_str());
  }
}

}  // namespace

bool FillIdCard(PyxIdCardManager& card, const StepPart& part,
                const std::string& reportName) {
  card.PutToRootName(reportName.c_str());
  card.PutToRootUID(part.elements.front().uid.c_str());
  for (const MeasuredElement& e : part.elements) {
    if (card.Create_element() != S_OK) return false;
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
    card.PutToCurrentValue(card::kName,
                           (e.name.empty() ? e.uid : e.name).c_str());
    PutMeasures(card, e);
    if (e.kind == ElemPart) PutPart(card, part);
    PutEmbedded(card, e.embedded);
    if (card.AddCurrentInElementList() != S_OK) return false;
  }
  return true;
}
