// Builds the ID card of a small steel bracket and writes its reports.
//
//   bracket_idcard [OUTPUT_FOLDER]     (default: ./bracket-idcard)
//
// The bracket is a 100 x 60 x 8 mm plate: one part holding one body, one
// solid and one shell, six faces, and the four edges of its top face. Each
// element is made current, filled through the PutToCurrent... setters and
// filed under its UID, as an exchange application does while it reads a part.

#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BracketElement {
  const char* uid;
  const char* name;
  TypeOfElement kind;
  double volume;  // mm^3; never set where the kind has none
  double area;    // mm^2
  double length;  // mm
  double centroid[3];
  std::vector<const char*> children;
};

constexpr double kNone = kPyxNeverSetMeasure;

// The plate spans x 0..100, y 0..60, z 0..8.
const std::vector<BracketElement> kBracket = {
    {"PART-1",
     "Bracket",
     ElemPart,
     48000,
     14560,
     kNone,
     {50, 30, 4},
     {"BODY-1"}},
    {"BODY-1",
     "Plate body",
     ElemBody,
     48000,
     14560,
     kNone,
     {50, 30, 4},
     {"SOLID-1"}},
    {"SOLID-1",
     "Plate",
     ElemSolid,
     48000,
     14560,
     kNone,
     {50, 30, 4},
     {"SHELL-1"}},
    {"SHELL-1",
     "Outer shell",
     ElemShell,
     kNone,
     14560,
     kNone,
     {50, 30, 4},
     {"FACE-1", "FACE-2", "FACE-3", "FACE-4", "FACE-5", "FACE-6"}},
    {"FACE-1", "Bottom", ElemFace, kNone, 6000, kNone, {50, 30, 0}, {}},
    {"FACE-2",
     "Top",
     ElemFace,
     kNone,
     6000,
     kNone,
     {50, 30, 8},
     {"EDGE-1", "EDGE-2", "EDGE-3", "EDGE-4"}},
    {"FACE-3", "Front", ElemFace, kNone, 800, kNone, {50, 0, 4}, {}},
    {"FACE-4", "Back", ElemFace, kNone, 800, kNone, {50, 60, 4}, {}},
    {"FACE-5", "Left", ElemFace, kNone, 480, kNone, {0, 30, 4}, {}},
    {"FACE-6", "Right", ElemFace, kNone, 480, kNone, {100, 30, 4}, {}},
    {"EDGE-1", "Top front", ElemEdge, kNone, kNone, 100, {50, 0, 8}, {}},
    {"EDGE-2", "Top right", ElemEdge, kNone, kNone, 60, {100, 30, 8}, {}},
    {"EDGE-3", "Top back", ElemEdge, kNone, kNone, 100, {50, 60, 8}, {}},
    {"EDGE-4", "Top left", ElemEdge, kNone, kNone, 60, {0, 30, 8}, {}},
};

bool Succeeded(HRESULT result, const char* what) {
  if (result == S_OK) return true;
  std::fprintf(stderr, "bracket_idcard: %s failed\n", what);
  return false;
}

// Makes one element current, fills every property and files it.
bool AddElement(PyxIdCardManager& card, const BracketElement& element) {
  if (!Succeeded(card.Create_element(), "Create_element")) return false;
  if (element.kind == ElemPart) {
    card.CurrentElementIsRoot();  // the part carries the root UID
  } else {
    card.PutToCurrentUID(element.uid);
  }
  card.PutToCurrentName(element.name);
  card.PutToCurrentTypeOfElement(element.kind);
  card.PutToCurrentVolume(element.volume);
  card.PutToCurrentArea(element.area);
  card.PutToCurrentLength(element.length);
  double centroid[3] = {element.centroid[0], element.centroid[1],
                        element.centroid[2]};
  card.PutToCurrentCentroid(centroid);
  double placement[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  card.PutToCurrentPosition(placement);
  card.PutToCurrentColor(160, 162, 166);  // brushed steel
  card.PutToCurrentVisible(1);
  card.PutToCurrentEdgeTypeDesign(element.kind == ElemEdge ? "solid" : "");
  for (const char* child : element.children)
    card.PutToCurrentChildrenList(child);
  card.PutToCurrentValue("Name", element.name);
  if (element.kind == ElemPart) {
    card.PutToCurrentValue("Material", "Steel S235");
    card.PutToCurrentValue("Units", "mm");
    card.PutToCurrentValue("Source", "bracket_idcard example");
  }
  return Succeeded(card.AddCurrentInElementList(), "AddCurrentInElementList");
}

// Reports go to the current directory: run one inside a folder of its own.
bool WriteIn(const fs::path& folder, PyxIdCardManager& card,
             HRESULT (PyxIdCardManager::*report)(), const char* what) {
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path previous = fs::current_path();
  fs::current_path(folder, error);
  if (error) {
    std::fprintf(stderr, "bracket_idcard: cannot use %s: %s\n",
                 folder.string().c_str(), error.message().c_str());
    return false;
  }
  const HRESULT result = (card.*report)();
  fs::current_path(previous);
  return Succeeded(result, what);
}

int Run(const fs::path& out) {
  int owner = 0;  // any address of ours identifies us as the owner
  PyxIdCardManager& card = *PyxIdCardManager::GetInstance(&owner);
  card.PutToRootName("Bracket");
  card.PutToRootUID("PART-1");

  bool ok = AddElement(card, kBracket.front());
  // The part is current and complete: write its own card right away.
  ok = ok &&
       WriteIn(out / "current", card, &PyxIdCardManager::CreateIdCardForCurrent,
               "CreateIdCardForCurrent");
  for (std::size_t i = 1; ok && i < kBracket.size(); ++i) {
    ok = AddElement(card, kBracket[i]);
  }
  // The ID card and the area-and-centroid report share their file name.
  ok =
      ok && WriteIn(out, card, &PyxIdCardManager::CreateIdCard, "CreateIdCard");
  ok = ok && WriteIn(out / "area-centroid", card,
                     &PyxIdCardManager::FlushAllElementsAreaAndCentroid,
                     "FlushAllElementsAreaAndCentroid");
  if (ok) {
    std::printf("Console listing of the %zu elements:\n", kBracket.size());
    ok = Succeeded(card.FlushAllElements(), "FlushAllElements");
  }
  PyxIdCardManager::DeleteInstance(&owner);
  if (!ok) return 1;

  std::printf("\nReports written:\n");
  std::printf("  ID card:                 %s\n",
              (out / "IdCard_Bracket.txt").string().c_str());
  std::printf("  current element (part):  %s\n",
              (out / "current" / "IdCard_Bracket.txt").string().c_str());
  std::printf("  area and centroid:       %s\n",
              (out / "area-centroid" / "IdCard_Bracket.txt").string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: bracket_idcard [OUTPUT_FOLDER]\n");
    return 2;
  }
  const fs::path out = fs::absolute(argc == 2 ? argv[1] : "bracket-idcard");
  return Run(out);
}
