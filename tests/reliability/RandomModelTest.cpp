// Randomized model-based test: seeded random sequences of every kind of call
// run against the manager and against a small reference model written with
// standard containers; every result, output and report must match what the
// model predicts. A failure prints its seed and the calls up to the first
// difference, the shortest prefix that fails. PYX_MODEL_SEED=<n> runs one
// seed alone; PYX_MODEL_SEQUENCES=<n> sets how many are run (2000).

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/ReportText.h"
#include "support/ScratchFolder.h"

namespace {

// Texts the sequences draw from: UTF-8 in, and their Windows-1252 form.
struct Text {
  const char* utf8;
  const char* narrow;
};
const Text kTexts[] = {{"", ""},
                       {"FACE-1", "FACE-1"},
                       {"FACE-2", "FACE-2"},
                       {"EDGE-1", "EDGE-1"},
                       {"Bolt", "Bolt"},
                       {"Name", "Name"},
                       {"caf\xC3\xA9", "caf\xE9"},
                       {"x y", "x y"},
                       {"a/b", "a/b"},
                       {"b:c", "b:c"}};
const char* const kKeys[] = {"Name", "Material", "Units", "k"};
const double kNumbers[] = {-9999.0, 0.0, 1.5, -2.25, 1e6, 0.125};
const int kInts[] = {-9999, 0, 255, -1, INT_MAX, INT_MIN};
const unsigned char kBytes[] = {0, 1, 200, 255};
const int kKinds[] = {0, 1, 2, 3, 4, 5, 6, -1, 7, INT_MIN};

std::string Narrow(const std::string& utf8) {
  for (const Text& t : kTexts) {
    if (utf8 == t.utf8) return t.narrow;
  }
  return utf8;  // keys are ASCII
}

unsigned HashOf(const std::string& uid) {
  return QelUnicodeString(uid.c_str()).ComputeHashKey();
}

bool IsPlainFileName(const std::string& narrow) {
  for (unsigned char c : narrow) {
    if (c < 0x20 || std::string("/\\:<>\"|?*").find(static_cast<char>(c)) !=
                        std::string::npos) {
      return false;
    }
  }
  return true;
}

std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// --- The reference model ---

struct RefElement {
  std::string uid, name, design;
  double volume = -9999.0, area = -9999.0, length = -9999.0;
  double centroid[3] = {-9999.0, -9999.0, -9999.0};
  double position[4][3] = {};
  int red = -9999, green = -9999, blue = -9999;
  unsigned char visible = 0;
  short code = 0;
  std::vector<std::string> children, keys, values;

  const std::string* Value(const std::string& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return i < values.size() ? &values[i] : nullptr;
    }
    return nullptr;
  }
  std::string Block() const {
    std::string block;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      block += "\t" + Narrow(keys[i]) + ":" + Narrow(values[i]) + "\n";
    }
    return block + "\n";
  }
};

struct Filing {
  RefElement* element;
  unsigned hash;  // of the UID it was filed under
};

struct RefManager {
  std::deque<RefElement> elements;
  RefElement* current = nullptr;
  std::vector<Filing> filed;
  std::string rootName, rootUid;

  // The filed element a lookup by uid finds, or null.
  RefElement* Find(const std::string& uid) const {
    const unsigned hash = HashOf(uid);
    for (const Filing& f : filed) {
      if (f.hash == hash && f.element->uid == uid) return f.element;
    }
    return nullptr;
  }
  // Whether giving element e the uid would let two elements answer it.
  bool WouldBeAmbiguous(const RefElement* e, const std::string& uid) const {
    const unsigned hash = HashOf(uid);
    bool eAnswers = false, otherAnswers = false;
    for (const Filing& f : filed) {
      if (f.hash != hash) continue;
      if (f.element == e)
        eAnswers = true;
      else if (f.element->uid == uid)
        otherAnswers = true;
    }
    return eAnswers && otherAnswers;
  }
  std::vector<RefElement*> Walk() const {
    std::vector<RefElement*> walk;
    for (const Filing& f : filed) walk.push_back(f.element);
    return walk;
  }
};

const char* const kKindNames[] = {"PART",  "BODY", "SOLID",
                                  "SHELL", "FACE", "EDGE"};

std::string KindName(short code) {
  return code >= 0 && code <= 5 ? kKindNames[code] : "";
}

// --- One random sequence, run on both ---

class Sequence {
 public:
  explicit Sequence(unsigned seed) : _Random(seed) {
    _Real = PyxIdCardManager::GetInstance(&_Owner);
  }
  ~Sequence() { PyxIdCardManager::DeleteInstance(&_Owner); }

  // Runs up to `calls` calls; false at the first difference.
  bool Run(int calls) {
    for (int i = 0; i < calls; ++i) {
      if (!Step()) return false;
    }
    return true;
  }
  const std::vector<std::string>& Trace() const { return _Trace; }
  const std::string& Difference() const { return _Difference; }

 private:
  template <typename T, std::size_t N>
  const T& Pick(const T (&pool)[N]) {
    return pool[std::uniform_int_distribution<std::size_t>(0, N - 1)(_Random)];
  }
  int Below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(_Random);
  }
  std::string AnyText() { return Pick(kTexts).utf8; }

  bool Expect(bool same, const std::string& what) {
    if (!same && _Difference.empty()) _Difference = what;
    return same;
  }
  bool ExpectResult(HRESULT real, HRESULT model) {
    return Expect(real == model, "result " + std::to_string(real) +
                                     ", model says " + std::to_string(model));
  }
  // The model element the next by-UID call addresses, or the current one.
  RefElement* Target(bool byUid, const std::string& uid) {
    return byUid ? _Model.Find(uid) : _Model.current;
  }

  bool Step();
  bool SetProperty(bool byUid, const std::string& uid);
  bool GetProperty(bool byUid, const std::string& uid);
  bool Reports();

  std::mt19937 _Random;
  int _Owner = 0;
  PyxIdCardManager* _Real;
  RefManager _Model;
  std::vector<std::string> _Trace;
  std::string _Difference;
};

bool Sequence::Step() {
  const int choice = Below(100);
  if (choice < 12) {
    _Trace.push_back("Create_element");
    _Model.elements.emplace_back();
    _Model.current = &_Model.elements.back();
    return ExpectResult(_Real->Create_element(), S_OK);
  }
  if (choice < 24) {
    _Trace.push_back("AddCurrentInElementList");
    HRESULT expected = E_FAIL;
    RefElement* c = _Model.current;
    if (c != nullptr && _Model.Find(c->uid) == nullptr) {
      _Model.filed.push_back({c, HashOf(c->uid)});
      expected = S_OK;
    }
    return ExpectResult(_Real->AddCurrentInElementList(), expected);
  }
  if (choice < 26) {
    _Trace.push_back("ClearElementList");
    _Model.filed.clear();
    return ExpectResult(_Real->ClearElementList(), S_OK);
  }
  if (choice < 28) {
    const bool name = Below(2) == 0;
    const std::string value = AnyText();
    _Trace.push_back(std::string(name ? "PutToRootName(" : "PutToRootUID(") +
                     value + ")");
    (name ? _Model.rootName : _Model.rootUid) = value;
    QelUnicodeString back;
    name ? _Real->PutToRootName(value.c_str())
         : _Real->PutToRootUID(value.c_str());
    name ? _Real->GetRootName(back) : _Real->GetRootUID(back);
    return Expect(back.ConvertToUTF8() == value, "root identity read back");
  }
  if (choice < 30) {
    RefElement* c = _Model.current;
    if (c != nullptr && _Model.WouldBeAmbiguous(c, _Model.rootUid)) return true;
    _Trace.push_back("CurrentElementIsRoot");
    if (c != nullptr) c->uid = _Model.rootUid;
    return ExpectResult(_Real->CurrentElementIsRoot(), S_OK);
  }
  if (choice < 34) {
    const std::string uid = AnyText();
    _Trace.push_back("Find_element(" + uid + ")");
    PyxIdCardElement* found = nullptr;
    RefElement* model = _Model.Find(uid);
    if (!ExpectResult(_Real->Find_element(uid.c_str(), found),
                      model != nullptr ? S_OK : E_FAIL)) {
      return false;
    }
    if (found == nullptr) return Expect(model == nullptr, "found nothing");
    QelUnicodeString name, foundUid;
    short code = 0;
    found->GetName(name);
    found->GetUID(foundUid);
    found->GetTypeOfElement(code);
    return Expect(name.ConvertToUTF8() == model->name &&
                      foundUid.ConvertToUTF8() == model->uid &&
                      code == model->code,
                  "found element's name, UID and kind code");
  }
  if (choice < 36) {
    _Trace.push_back("DeleteInstance, GetInstance");
    PyxIdCardManager::DeleteInstance(&_Owner);
    _Real = PyxIdCardManager::GetInstance(&_Owner);
    _Model = RefManager();
    return true;
  }
  if (choice < 42) return Reports();
  const bool byUid = Below(2) == 0;
  // By UID, mostly an element that is filed, sometimes any text.
  std::string uid = AnyText();
  if (byUid && !_Model.filed.empty() && Below(4) != 0) {
    uid = _Model
              .filed[static_cast<std::size_t>(
                  Below(static_cast<int>(_Model.filed.size())))]
              .element->uid;
  }
  return choice < 72 ? SetProperty(byUid, uid) : GetProperty(byUid, uid);
}

bool Sequence::SetProperty(bool byUid, const std::string& uid) {
  RefElement* e = Target(byUid, uid);
  const HRESULT expected = e != nullptr ? S_OK : E_FAIL;
  const std::string on = byUid ? "(" + uid + ") " : "(current) ";
  PyxIdCardManager& m = *_Real;
  QelUnicodeString u(uid.c_str());
  switch (Below(12)) {
    case 0: {
      const double v = Pick(kNumbers);
      _Trace.push_back("PutVolume " + on + std::to_string(v));
      if (e) e->volume = v;
      return ExpectResult(byUid ? m.PutVolume(u, v) : m.PutToCurrentVolume(v),
                          expected);
    }
    case 1: {
      const double v = Pick(kNumbers);
      _Trace.push_back("PutArea " + on + std::to_string(v));
      if (e) e->area = v;
      return ExpectResult(byUid ? m.PutArea(u, v) : m.PutToCurrentArea(v),
                          expected);
    }
    case 2: {
      const double v = Pick(kNumbers);
      _Trace.push_back("PutLength " + on + std::to_string(v));
      if (e) e->length = v;
      return ExpectResult(byUid ? m.PutLength(u, v) : m.PutToCurrentLength(v),
                          expected);
    }
    case 3: {
      double c[3] = {Pick(kNumbers), Pick(kNumbers), Pick(kNumbers)};
      _Trace.push_back("PutCentroid " + on);
      if (e) std::copy(c, c + 3, e->centroid);
      return ExpectResult(
          byUid ? m.PutCentroid(u, c) : m.PutToCurrentCentroid(c), expected);
    }
    case 4: {
      double rows[4][3];
      for (auto& row : rows) {
        for (double& v : row) v = Pick(kNumbers);
      }
      _Trace.push_back("PutPosition " + on);
      if (e) std::copy(&rows[0][0], &rows[0][0] + 12, &e->position[0][0]);
      return ExpectResult(
          byUid ? m.PutPosition(u, rows) : m.PutToCurrentPosition(rows),
          expected);
    }
    case 5: {
      const int r = Pick(kInts), g = Pick(kInts), b = Pick(kInts);
      _Trace.push_back("PutColor " + on);
      if (e) {
        e->red = r;
        e->green = g;
        e->blue = b;
      }
      return ExpectResult(
          byUid ? m.PutColor(u, r, g, b) : m.PutToCurrentColor(r, g, b),
          expected);
    }
    case 6: {
      const unsigned char v = Pick(kBytes);
      _Trace.push_back("PutVisible " + on + std::to_string(v));
      if (e) e->visible = v;
      return ExpectResult(byUid ? m.PutVisible(u, v) : m.PutToCurrentVisible(v),
                          expected);
    }
    case 7: {
      const std::string v = AnyText();
      _Trace.push_back("PutName " + on + v);
      if (e) e->name = v;
      return ExpectResult(
          byUid ? m.PutName(u, v.c_str()) : m.PutToCurrentName(v.c_str()),
          expected);
    }
    case 8: {
      const std::string v = AnyText();
      if (e != nullptr && _Model.WouldBeAmbiguous(e, v)) return true;
      _Trace.push_back("PutUID " + on + v);
      if (e) e->uid = v;
      return ExpectResult(
          byUid ? m.PutUID(u, v.c_str()) : m.PutToCurrentUID(v.c_str()),
          expected);
    }
    case 9: {
      const std::string v = AnyText();
      _Trace.push_back("PutEdgeTypeDesign " + on + v);
      if (e) e->design = v;
      return ExpectResult(byUid ? m.PutEdgeTypeDesign(u, v.c_str())
                                : m.PutToCurrentEdgeTypeDesign(v.c_str()),
                          expected);
    }
    case 10: {
      const int kind = Pick(kKinds);
      _Trace.push_back("PutTypeOfElement " + on + std::to_string(kind));
      if (e) e->code = kind >= 0 && kind <= 5 ? static_cast<short>(kind) : -9;
      const auto k = static_cast<TypeOfElement>(kind);
      return ExpectResult(
          byUid ? m.PutTypeOfElement(u, k) : m.PutToCurrentTypeOfElement(k),
          expected);
    }
    default: {
      const bool pair = Below(3) != 0;
      const std::string key = Pick(kKeys), value = AnyText();
      _Trace.push_back((pair ? "PutValue " : "PutChildrenList ") + on + key +
                       "=" + value);
      if (pair) {
        if (e) {
          e->keys.push_back(key);
          e->values.push_back(value);
        }
        return ExpectResult(
            byUid ? m.PutValue(u, key.c_str(), value.c_str())
                  : m.PutToCurrentValue(key.c_str(), value.c_str()),
            expected);
      }
      if (e) e->children.push_back(value);
      return ExpectResult(byUid ? m.PutChildrenList(u, value.c_str())
                                : m.PutToCurrentChildrenList(value.c_str()),
                          expected);
    }
  }
}

bool Sequence::GetProperty(bool byUid, const std::string& uid) {
  RefElement* e = Target(byUid, uid);
  const HRESULT expected = e != nullptr ? S_OK : E_FAIL;
  const std::string on = byUid ? "(" + uid + ") " : "(current) ";
  PyxIdCardManager& m = *_Real;
  QelUnicodeString u(uid.c_str());
  switch (Below(7)) {
    case 0: {  // by UID only: it has no current-element twin
      e = _Model.Find(uid);
      _Trace.push_back("GetPropertiesOfElemInElementList (" + uid + ")");
      double v = 7, a = 7, l = 7, c[3] = {7, 7, 7};
      unsigned char vis = 7;
      int r = 7, g = 7, b = 7;
      QelUnicodeString name("untouched"), kind("untouched");
      if (!ExpectResult(m.GetPropertiesOfElemInElementList(u, v, a, l, c, vis,
                                                           r, g, b, name, kind),
                        e != nullptr ? S_OK : E_FAIL)) {
        return false;
      }
      if (e == nullptr) {
        return Expect(v == 7 && Narrow(name.ConvertToUTF8()) == "untouched",
                      "outputs written on failure");
      }
      const std::string kindName = e->code >= 0 && e->code <= 5
                                       ? KindName(e->code)
                                       : std::string("untouched");
      return Expect(v == e->volume && a == e->area && l == e->length &&
                        c[0] == e->centroid[0] && c[2] == e->centroid[2] &&
                        vis == e->visible && r == e->red && g == e->green &&
                        b == e->blue && name.ConvertToUTF8() == e->name &&
                        kind.ConvertToUTF8() == kindName,
                    "combined query");
    }
    case 1: {
      _Trace.push_back("GetTypeOfElement " + on);
      TypeOfElement kind = static_cast<TypeOfElement>(99);
      if (!ExpectResult(byUid ? m.GetTypeOfElement(u, kind)
                              : m.GetCurrentTypeOfElement(kind),
                        expected)) {
        return false;
      }
      const int want =
          e != nullptr && e->code >= 0 && e->code <= 5 ? e->code : 99;
      return Expect(kind == want, "kind read back");
    }
    case 2: {
      const std::string key = Pick(kKeys);
      _Trace.push_back("GetValue " + on + key);
      QelUnicodeString value("untouched");
      const std::string* want = e != nullptr ? e->Value(key) : nullptr;
      if (!ExpectResult(byUid ? m.GetValue(u, key.c_str(), value)
                              : m.GetCurrentValue(key.c_str(), value),
                        want != nullptr ? S_OK : E_FAIL)) {
        return false;
      }
      return Expect(value.ConvertToUTF8() == (want ? *want : "untouched"),
                    "value read back");
    }
    case 3: {
      _Trace.push_back("GetChildrenList " + on);
      QelListValQelUnicodeString children;
      children.Append("stale");
      if (!ExpectResult(byUid ? m.GetChildrenList(u, &children)
                              : m.GetCurrentChildrenList(&children),
                        expected)) {
        return false;
      }
      if (e == nullptr) return Expect(children.Size() == 1, "list untouched");
      bool same = children.Size() == static_cast<int>(e->children.size());
      for (int i = 1; same && i <= children.Size(); ++i) {
        same = children[i].ConvertToUTF8() == e->children[i - 1];
      }
      return Expect(same, "children read back");
    }
    case 4: {
      _Trace.push_back("GetPosition " + on);
      double rows[4][3];
      double* pointers[4] = {rows[0], rows[1], rows[2], rows[3]};
      if (!ExpectResult(byUid ? m.GetPosition(u, pointers)
                              : m.GetCurrentPosition(pointers),
                        expected)) {
        return false;
      }
      if (e == nullptr) return true;
      bool same = true;
      for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 3; ++j) same &= rows[k][j] == e->position[k][j];
      }
      return Expect(same, "position read back");
    }
    case 5: {
      _Trace.push_back("GetEdgeTypeDesign " + on);
      QelUnicodeString design("untouched");
      if (!ExpectResult(byUid ? m.GetEdgeTypeDesign(u, design)
                              : m.GetCurrentEdgeTypeDesign(design),
                        expected)) {
        return false;
      }
      return Expect(
          design.ConvertToUTF8() == (e != nullptr ? e->design : "untouched"),
          "edge type design read back");
    }
    default: {
      _Trace.push_back("GetCurrentUID");
      QelUnicodeString got("untouched");
      RefElement* c = _Model.current;
      if (!ExpectResult(m.GetCurrentUID(got), c != nullptr ? S_OK : E_FAIL)) {
        return false;
      }
      return Expect(
          got.ConvertToUTF8() == (c != nullptr ? c->uid : "untouched"),
          "current UID");
    }
  }
}

bool Sequence::Reports() {
  const std::vector<RefElement*> walk = _Model.Walk();
  const HRESULT anyFiled = walk.empty() ? E_FAIL : S_OK;
  const std::string root = Narrow(_Model.rootName);
  const std::string rootFile = "IdCard_" + root + ".txt";
  switch (Below(4)) {
    case 0: {
      _Trace.push_back("CreateIdCard");
      if (!IsPlainFileName(root)) {
        return ExpectResult(_Real->CreateIdCard(), E_FAIL);
      }
      std::string text = ReportBanner(rootFile) + "ROOT: " + root +
                         ", UID: " + Narrow(_Model.rootUid) + " \n\n";
      int number = 0;
      for (RefElement* e : walk) {
        text += Format("Element n\xB0%d: UID:%s\n", ++number,
                       Narrow(e->uid).c_str()) +
                e->Block();
      }
      return ExpectResult(_Real->CreateIdCard(), anyFiled) &&
             Expect(ReadFileBytes(rootFile) == AsReportFile(text),
                    "ID-card report");
    }
    case 1: {
      _Trace.push_back("CreateIdCardForCurrent");
      RefElement* c = _Model.current;
      const std::string* nameValue = c != nullptr ? c->Value("Name") : nullptr;
      const std::string name = nameValue != nullptr ? Narrow(*nameValue) : "";
      const std::string file = "IdCard_" + name + ".txt";
      if (!IsPlainFileName(name)) {
        return ExpectResult(_Real->CreateIdCardForCurrent(), E_FAIL);
      }
      std::string text = ReportBanner(file) +
                         "Element n\xB0"
                         "1:\n";
      if (c != nullptr) text += c->Block();
      return ExpectResult(_Real->CreateIdCardForCurrent(),
                          c != nullptr ? S_OK : E_FAIL) &&
             Expect(ReadFileBytes(file) == AsReportFile(text),
                    "current-element report");
    }
    case 2: {
      _Trace.push_back("FlushAllElementsAreaAndCentroid");
      if (!IsPlainFileName(root)) {
        return ExpectResult(_Real->FlushAllElementsAreaAndCentroid(), E_FAIL);
      }
      std::string text;
      for (RefElement* e : walk) {
        text += Format(
            "Part name: %s\nArea:%lf\nX CdG:%lf\nY CdG:%lf\nZ CdG:%lf.\n",
            Narrow(e->name).c_str(), e->area, e->centroid[0], e->centroid[1],
            e->centroid[2]);
      }
      return ExpectResult(_Real->FlushAllElementsAreaAndCentroid(), anyFiled) &&
             Expect(ReadFileBytes(rootFile) == AsReportFile(text),
                    "area-and-centroid report");
    }
    default: {
      _Trace.push_back("FlushAllElements");
      std::string text;
      for (RefElement* e : walk) {
        text += Format(
            "Name: %s; UID: %s; Type element: %s; Volume = %lf; Area = %lf; "
            "Length = %lf; Centroid =  %lf  ,  %lf  ,  %lf; Visible = %d; "
            "Color: Red = %d, Green = %d, Blue = %d. \n",
            Narrow(e->name).c_str(), Narrow(e->uid).c_str(),
            KindName(e->code).c_str(), e->volume, e->area, e->length,
            e->centroid[0], e->centroid[1], e->centroid[2],
            static_cast<int>(e->visible), e->red, e->green, e->blue);
      }
      ::testing::internal::CaptureStdout();
      const HRESULT real = _Real->FlushAllElements();
      const std::string printed = ::testing::internal::GetCapturedStdout();
      return ExpectResult(real, anyFiled) &&
             Expect(printed == text, "console listing");
    }
  }
}

TEST(RandomModel, ManagerMatchesTheReferenceModel) {
  ScratchFolder folder("random-model");
  unsigned first = 0, count = 2000;
  if (const char* sequences = std::getenv("PYX_MODEL_SEQUENCES")) {
    count = static_cast<unsigned>(std::strtoul(sequences, nullptr, 10));
  }
  if (const char* seed = std::getenv("PYX_MODEL_SEED")) {
    first = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    count = 1;
  }
  const int calls = 150;
  long long total = 0;
  for (unsigned seed = first; seed < first + count; ++seed) {
    Sequence sequence(seed);
    const bool same = sequence.Run(calls);
    total += static_cast<long long>(sequence.Trace().size());
    if (!same) {
      std::ostringstream prefix;
      for (std::size_t i = 0; i < sequence.Trace().size(); ++i) {
        prefix << "  " << i + 1 << ". " << sequence.Trace()[i] << "\n";
      }
      FAIL() << "seed " << seed << " (PYX_MODEL_SEED=" << seed
             << "): differs at call " << sequence.Trace().size() << ": "
             << sequence.Difference() << "\nshortest failing prefix:\n"
             << prefix.str();
    }
  }
  RecordProperty("calls", std::to_string(total));
  std::printf("%u sequences, %lld calls\n", count, total);
}

}  // namespace
