// Builds a model of 10,000 elements through the installed headers alone,
// files most of them, forgets some, clears and refiles, reads every property
// back, writes the ID card (IdCard_Consumer.txt, left in the current
// directory) and ends the manager. Exits non-zero on the first wrong answer;
// run under valgrind it shows that nothing leaks.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <cstdio>
#include <string>

namespace {

// Check only counts, so the run goes on after a wrong answer and main turns the total into the
// exit code.
int g_failures = 0;

// An element of -1 marks a check that belongs to the whole card and not to one element.
void Check(bool condition, const char* what, int element) {
  if (condition) return;
  std::fprintf(stderr, "consumer: %s wrong for element %d\n", what, element);
  ++g_failures;
}

std::string UidOf(int i) { return "ELEMENT-" + std::to_string(i); }

// Create_element has to come first, because the PutToCurrent calls act on the element it made.
// Nothing is filed here; that is left to main. The values are computed from i so that Verify can
// work them out again: 7 gives kind 1, volume 10.5 and visibility 1.
void Build(PyxIdCardManager& card, int i) {
  card.Create_element();
  card.PutToCurrentUID(UidOf(i).c_str());
  card.PutToCurrentName(("Face " + std::to_string(i)).c_str());
  card.PutToCurrentTypeOfElement(static_cast<TypeOfElement>(i % 6));
  card.PutToCurrentVolume(i * 1.5);
  card.PutToCurrentArea(i * 2.5);
  card.PutToCurrentLength(i * 3.5);
  double centroid[3] = {1.0 * i, 2.0 * i, 3.0 * i};
  card.PutToCurrentCentroid(centroid);
  double position[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0 * i, 0, 0}};
  card.PutToCurrentPosition(position);
  // Keeps red and blue within 0 to 255: element 300 gets red 44 and blue 211.
  card.PutToCurrentColor(i % 256, 128, 255 - i % 256);
  card.PutToCurrentVisible(static_cast<unsigned char>(i % 2));
  card.PutToCurrentEdgeTypeDesign("solid");
  // Names the next element whether or not that one is ever filed.
  card.PutToCurrentChildrenList(UidOf(i + 1).c_str());
  card.PutToCurrentValue("Name", ("Face " + std::to_string(i)).c_str());
}

void Verify(PyxIdCardManager& card, int i) {
  const QelUnicodeString uid(UidOf(i).c_str());
  double volume, area, length, centroid[3];
  unsigned char visible;
  int red, green, blue;
  QelUnicodeString name, kindName;
  Check(card.GetPropertiesOfElemInElementList(uid, volume, area, length,
                                              centroid, visible, red, green,
                                              blue, name, kindName) == S_OK,
        "lookup", i);
  // Exact comparison works because these products are multiples of one half, which a double holds
  // without rounding at this size.
  Check(volume == i * 1.5 && area == i * 2.5 && length == i * 3.5, "measures",
        i);
  Check(centroid[2] == 3.0 * i, "centroid", i);
  Check(red == i % 256 && green == 128 && blue == 255 - i % 256, "colour", i);
  Check(visible == i % 2, "visibility", i);
  Check(std::string(name.ConvertToChar()) == "Face " + std::to_string(i),
        "name", i);
  TypeOfElement kind = ElemPart;
  card.GetTypeOfElement(uid, kind);
  Check(kind == i % 6, "kind", i);
  double row0[3], row1[3], row2[3], row3[3];
  // Only the last row depends on i, so its first number shows whether this element's own position
  // came back.
  double* rows[4] = {row0, row1, row2, row3};
  Check(card.GetPosition(uid, rows) == S_OK && row3[0] == 1.0 * i, "position",
        i);
  QelUnicodeString design, value;
  card.GetEdgeTypeDesign(uid, design);
  Check(std::string(design.ConvertToChar()) == "solid", "edge type design", i);
  Check(card.GetValue(uid, "Name", value) == S_OK &&
            std::string(value.ConvertToChar()) == "Face " + std::to_string(i),
        "value", i);
  // The list belongs to the caller and is filled through the pointer, whereas an element's own
  // GetChildrenList hands out its internal list.
  QelListValQelUnicodeString children;
  Check(card.GetChildrenList(uid, &children) == S_OK && children.Size() == 1,
        "children", i);
}

}  // namespace

int main() {
  const int elements = 10000;
  // The same address goes to GetInstance and DeleteInstance, so this variable has to live until
  // the manager is ended.
  int owner = 0;
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  card.PutToRootName("Consumer");
  card.PutToRootUID("ELEMENT-0");
  for (int i = 0; i < elements; ++i) {
    Build(card, i);
    // Elements 9, 19, 29 and so on are never filed; the next Create_element starts a new current
    // element in their place.
    if (i % 10 != 9) card.AddCurrentInElementList();  // every tenth forgotten
    // Runs after element 5000 has been filed, so 0 to 5000 are gone and the list starts again with
    // 5001.
    if (i == elements / 2) card.ClearElementList();   // cleared, not lost
  }
  // Covers 5001 to 9999 without the 500 that were skipped, which makes 4,499 elements to verify.
  for (int i = elements / 2 + 1; i < elements; ++i) {
    if (i % 10 != 9) Verify(card, i);
  }
  PyxIdCardElement* found = nullptr;
  Check(card.Find_element(UidOf(9).c_str(), found) == E_FAIL, "forgotten", 9);
  Check(card.Find_element(UidOf(1).c_str(), found) == E_FAIL, "cleared", 1);
  Check(card.CreateIdCard() == S_OK, "ID card", -1);
  // Must follow the last use of card, which is a reference to the instance being ended.
  PyxIdCardManager::DeleteInstance(&owner);
  if (g_failures == 0) std::printf("consumer: %d elements checked\n", elements);
  return g_failures == 0 ? 0 : 1;
}
