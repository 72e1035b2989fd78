#include "IdCardFiller.h"

#include <cstdio>
#include <string>

namespace {

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

void PutEmbedded(PyxIdCardManager& card, const EmbeddedProperties& embedded) {
  if (embedded.volume)
    card.PutToCurrentValue("File volume", Number(*embedded.volume).c_str());
  if (embedded.area)
    card.PutToCurrentValue("File area", Number(*embedded.area).c_str());
  if (embedded.centroid) {
    const auto& c = *embedded.centroid;
    const std::string text =
        Number(c[0]) + " " + Number(c[1]) + " " + Number(c[2]);
    card.PutToCurrentValue("File centroid", text.c_str());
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
    card.PutToCurrentValue("Name", (e.name.empty() ? e.uid : e.name).c_str());
    if (e.kind == ElemPart) {
      card.PutToCurrentValue("Units", part.units.c_str());
      card.PutToCurrentValue("Source", part.source.c_str());
      if (part.readFailures > 0) {
        card.PutToCurrentValue("Read warnings",
                               std::to_string(part.readFailures).c_str());
      }
    }
    PutEmbedded(card, e.embedded);
    if (card.AddCurrentInElementList() != S_OK) return false;
  }
  return true;
}
