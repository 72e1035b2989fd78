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
#include <iterator>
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
// Ten texts, few enough that UIDs and names often collide, which is what exercises duplicate
// filing and renaming. The accented text is the one whose two forms differ; "a/b" and "b:c" are
// refused in file names, while the empty text is a usable UID and name.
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
// "Name" matters most: its first value names the report of the current element.
const char* const kKeys[] = {"Name", "Material", "Units", "k"};
// Holds no NaN, as the results are compared with == and a NaN would count as a difference.
const double kNumbers[] = {-9999.0, 0.0, 1.5, -2.25, 1e6, 0.125};
const int kInts[] = {-9999, 0, 255, -1, INT_MAX, INT_MIN};
const unsigned char kBytes[] = {0, 1, 200, 255};
// 0 to 5 are the kinds that have a name; the rest lie outside that range on both sides.
const int kKinds[] = {0, 1, 2, 3, 4, 5, 6, -1, 7, INT_MIN};

// Works for table texts and ASCII. Any other non-ASCII text would come back still in UTF-8 and
// spoil the expected report, so new ones belong in kTexts.
std::string Narrow(const std::string& utf8) {
  for (const Text& t : kTexts) {
    if (utf8 == t.utf8) return t.narrow;
  }
  return utf8;  // keys are ASCII
}

// Uses the library's own hash, so that the model finds the same renamed elements as the manager,
// even if two texts share a hash.
unsigned HashOf(const std::string& uid) {
  return QelUnicodeString(uid.c_str()).ComputeHashKey();
}

// Expects the Windows-1252 form; an empty name passes. The loop variable is unsigned because E9 in
// a signed char would be negative, hence below 0x20, and the accented name would be wrongly
// refused.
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
  // vsnprintf cuts the text at 1023 characters; lines built from the tables above stay well below
  // that.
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
  // These defaults are part of the prediction: a new element that is read or listed before
  // anything is set must show the same numbers. Code 0 means it also starts with the kind name
  // "PART".
  double volume = -9999.0, area = -9999.0, length = -9999.0;
  double centroid[3] = {-9999.0, -9999.0, -9999.0};
  double position[4][3] = {};
  int red = -9999, green = -9999, blue = -9999;
  unsigned char visible = 0;
  short code = 0;
  // keys and values run in parallel, entry i of one belonging to entry i of the other. Repeated
  // keys and children are kept in the order they came.
  std::vector<std::string> children, keys, values;

  // The first pair with the key wins: after k=Bolt and k=x y the answer is Bolt. The pointer leads
  // into the values vector, so it holds just until the next pair is added.
  const std::string* Value(const std::string& key) const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) return i < values.size() ? &values[i] : nullptr;
    }
    return nullptr;
  }
  // One line for each pair, repeated keys included, then an empty line; an element without pairs
  // gives the empty line alone.
  std::string Block() const {
    std::string block;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      block += "\t" + Narrow(keys[i]) + ":" + Narrow(values[i]) + "\n";
    }
    return block + "\n";
  }
};

struct Filing {
  // Not owned: it points into RefManager::elements.
  RefElement* element;
  unsigned hash;  // of the UID it was filed under
};

struct RefManager {
  // A deque, because adding at its end leaves pointers to the elements valid; a vector could move
  // them and break current and the filings. Elements stay here when the list is cleared, so the
  // current one can still be used.
  std::deque<RefElement> elements;
  RefElement* current = nullptr;
  // In order of filing, which is also the order of the reports.
  std::vector<Filing> filed;
  std::string rootName, rootUid;

  // The filed element a lookup by uid finds, or null.
  RefElement* Find(const std::string& uid) const {
    // Both the hash from filing time and the present UID must match. An element filed as FACE-1
    // and then renamed Bolt normally answers to neither: Bolt has another hash, and FACE-1 is no
    // longer its UID. Renamed back to FACE-1, it is found again.
    const unsigned hash = HashOf(uid);
    for (const Filing& f : filed) {
      if (f.hash == hash && f.element->uid == uid) return f.element;
    }
    return nullptr;
  }
  // Whether giving element e the uid would let two elements answer it.
  bool WouldBeAmbiguous(const RefElement* e, const std::string& uid) const {
    // Example: e is filed as FACE-1 and renamed Bolt, then another element is filed as FACE-1,
    // which is allowed since nothing answers to that UID. Giving e the UID FACE-1 again would make
    // both match. Callers skip such a rename, because the model does not predict which of the two
    // would be found.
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
    // An element filed, renamed and filed again has two filings, so it appears twice here and in
    // the expected reports.
    for (const Filing& f : filed) walk.push_back(f.element);
    return walk;
  }
};

const char* const kKindNames[] = {"PART",  "BODY", "SOLID",
                                  "SHELL", "FACE", "EDGE"};

// A code outside 0 to 5 gives an empty name, as the listing is expected to show it.
std::string KindName(short code) {
  return code >= 0 && code <= 5 ? kKindNames[code] : "";
}

// --- One random sequence, run on both ---

// A table entry that comes `weight` times in the sum of the table's weights.
template <typename Call>
struct Weighted {
  // Must not be zero for the whole table, as PickWeighted draws below the sum.
  std::size_t weight;
  Call call;
};

// Where a property call goes: by UID to the element filed under it, or to the
// current element; `element` is the model's, null when there is none.
struct Address {
  // When false, uid still holds a drawn text, which GetAllProperties uses.
  bool byUid;
  std::string uid;
  // Made once from uid, ready to pass to the calls that take a UID.
  QelUnicodeString qelUid;
  RefElement* element;
  std::string on;    // how the trace names it
  HRESULT expected;  // what any call there gives
};

// Holds a real manager and the model side by side and drives both from one random generator. A
// step draws its arguments, adds a line to the trace, applies the call to the model, makes the
// real call and compares. Because the line is added before the comparison, the last line of the
// trace is the call that differed. The bool each step returns tells Run whether to go on.
class Sequence {
 public:
  explicit Sequence(unsigned seed) : _Random(seed) {
    // The address of _Owner identifies the instance, so the destructor and Restart must pass the
    // same one.
    _Real = PyxIdCardManager::GetInstance(&_Owner);
  }
  ~Sequence() { PyxIdCardManager::DeleteInstance(&_Owner); }

  // Runs up to `calls` calls; false at the first difference.
  bool Run(int calls) {
    // Counts steps, not calls: a rename skipped as ambiguous uses up a step without a trace line.
    for (int i = 0; i < calls; ++i) {
      if (!Step()) return false;
    }
    return true;
  }
  const std::vector<std::string>& Trace() const { return _Trace; }
  const std::string& Difference() const { return _Difference; }

 private:
  using Call = bool (Sequence::*)();
  using PropertyCall = bool (Sequence::*)(const Address&);

  // n must be at least 1, since 0 - 1 would wrap to the largest size. The standard fixes the
  // numbers mt19937 gives but not how the distribution maps them, so a seed can give another
  // sequence with another standard library.
  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(_Random);
  }
  template <typename T, std::size_t N>
  const T& Pick(const T (&table)[N]) {
    return table[Below(std::size(table))];
  }
  template <typename T, std::size_t N>
  const T& PickWeighted(const Weighted<T> (&table)[N]) {
    std::size_t total = 0;
    for (const Weighted<T>& entry : table) total += entry.weight;
    std::size_t i = 0;
    // Takes each weight off the draw until the rest falls inside an entry. With weights 12, 12, 2
    // and a draw of 25: 25 - 12 = 13, 13 - 12 = 1, and 1 is below 2, so the third entry is taken.
    // The draw is below the total, so the loop ends inside the table.
    for (std::size_t draw = Below(total); draw >= table[i].weight; ++i) {
      draw -= table[i].weight;
    }
    return table[i].call;
  }
  std::string AnyText() { return Pick(kTexts).utf8; }

  // Keeps the first message and hands the result on, so that a step can return it directly.
  bool Expect(bool same, const std::string& what) {
    if (!same && _Difference.empty()) _Difference = what;
    return same;
  }
  bool ExpectResult(HRESULT real, HRESULT model) {
    return Expect(real == model, "result " + std::to_string(real) +
                                     ", model says " + std::to_string(model));
  }

  bool Step();
  bool CreateElement();
  bool FileCurrent();
  bool ClearList();
  bool PutRootIdentity();
  bool MakeCurrentTheRoot();
  bool FindElement();
  bool Restart();

  Address AnyAddress();
  bool SetProperty();
  bool PutVolume(const Address& a);
  bool PutArea(const Address& a);
  bool PutLength(const Address& a);
  bool PutCentroid(const Address& a);
  bool PutPosition(const Address& a);
  bool PutColor(const Address& a);
  bool PutVisible(const Address& a);
  bool PutName(const Address& a);
  bool PutUid(const Address& a);
  bool PutEdgeTypeDesign(const Address& a);
  bool PutKind(const Address& a);
  bool PutValue(const Address& a);
  bool PutChild(const Address& a);

  bool GetProperty();
  bool GetAllProperties(const Address& a);
  bool GetKind(const Address& a);
  bool GetValue(const Address& a);
  bool GetChildren(const Address& a);
  bool GetPosition(const Address& a);
  bool GetEdgeTypeDesign(const Address& a);
  bool GetCurrentUid(const Address& a);

  bool Report();
  bool IdCard();
  bool IdCardForCurrent();
  bool AreaAndCentroid();
  bool ConsoleListing();
  // Shared by the ID card and the area-and-centroid report, so each overwrites the other; both are
  // therefore read back right after their own call.
  std::string RootFile() const { return "IdCard_" + RootName() + ".txt"; }
  std::string RootName() const { return Narrow(_Model.rootName); }
  // What a report returns: with nothing filed it fails.
  HRESULT AnyFiled() const { return _Model.filed.empty() ? E_FAIL : S_OK; }

  std::mt19937 _Random;
  int _Owner = 0;
  PyxIdCardManager* _Real;
  RefManager _Model;
  std::vector<std::string> _Trace;
  std::string _Difference;
};

bool Sequence::Step() {
  // How often each call comes, against the others.
  static const Weighted<Call> kCalls[] = {
      {12, &Sequence::CreateElement},
      {12, &Sequence::FileCurrent},
      {2, &Sequence::ClearList},
      {2, &Sequence::PutRootIdentity},
      {2, &Sequence::MakeCurrentTheRoot},
      {4, &Sequence::FindElement},
      {2, &Sequence::Restart},
      {6, &Sequence::Report},
      {30, &Sequence::SetProperty},
      {28, &Sequence::GetProperty},
  };
  // The weights add up to 100, so each can be read as a percentage.
  return (this->*PickWeighted(kCalls))();
}

bool Sequence::CreateElement() {
  _Trace.push_back("Create_element");
  _Model.elements.emplace_back();
  // The new element replaces the current one, filed or not. An unfiled predecessor can no longer
  // be reached through the model.
  _Model.current = &_Model.elements.back();
  return ExpectResult(_Real->Create_element(), S_OK);
}

bool Sequence::FileCurrent() {
  _Trace.push_back("AddCurrentInElementList");
  HRESULT expected = E_FAIL;
  RefElement* c = _Model.current;
  // Filing fails without a current element, or when the UID already finds one. New elements have
  // an empty UID, so a second one filed without a UID is refused while the first still answers to
  // it.
  if (c != nullptr && _Model.Find(c->uid) == nullptr) {
    // Stores the hash of the UID as it is now; later renames leave it alone. The element also
    // stays current, so later changes to the current element reach the filed one.
    _Model.filed.push_back({c, HashOf(c->uid)});
    expected = S_OK;
  }
  return ExpectResult(_Real->AddCurrentInElementList(), expected);
}

bool Sequence::ClearList() {
  _Trace.push_back("ClearElementList");
  // Drops the filings but not the current element, which can be changed and filed again.
  _Model.filed.clear();
  return ExpectResult(_Real->ClearElementList(), S_OK);
}

bool Sequence::PutRootIdentity() {
  const bool name = Below(2) == 0;
  const std::string value = AnyText();
  _Trace.push_back(std::string(name ? "PutToRootName(" : "PutToRootUID(") +
                   value + ")");
  (name ? _Model.rootName : _Model.rootUid) = value;
  QelUnicodeString back;
  name ? _Real->PutToRootName(value.c_str())
       : _Real->PutToRootUID(value.c_str());
  name ? _Real->GetRootName(back) : _Real->GetRootUID(back);
  // Read back at once; the root name later decides the report's file, and the root UID can be
  // copied to the current element.
  return Expect(back.ConvertToUTF8() == value, "root identity read back");
}

bool Sequence::MakeCurrentTheRoot() {
  RefElement* c = _Model.current;
  // The copied root UID is a rename like any other, so the ambiguous case is left out here too.
  if (c != nullptr && _Model.WouldBeAmbiguous(c, _Model.rootUid)) return true;
  _Trace.push_back("CurrentElementIsRoot");
  if (c != nullptr) c->uid = _Model.rootUid;
  // S_OK is expected even without a current element.
  return ExpectResult(_Real->CurrentElementIsRoot(), S_OK);
}

bool Sequence::FindElement() {
  const std::string uid = AnyText();
  _Trace.push_back("Find_element(" + uid + ")");
  PyxIdCardElement* found = nullptr;
  RefElement* model = _Model.Find(uid);
  if (!ExpectResult(_Real->Find_element(uid.c_str(), found),
                    model != nullptr ? S_OK : E_FAIL)) {
    return false;
  }
  // The results agreed, so a null element here must mean that the model found none either.
  if (found == nullptr) return Expect(model == nullptr, "found nothing");
  QelUnicodeString name, foundUid;
  short code = 0;
  found->GetName(name);
  found->GetUID(foundUid);
  found->GetTypeOfElement(code);
  // The two sides hold different objects, so the match is judged by three properties instead of by
  // pointer.
  return Expect(name.ConvertToUTF8() == model->name &&
                    foundUid.ConvertToUTF8() == model->uid &&
                    code == model->code,
                "found element's name, UID and kind code");
}

bool Sequence::Restart() {
  _Trace.push_back("DeleteInstance, GetInstance");
  PyxIdCardManager::DeleteInstance(&_Owner);
  _Real = PyxIdCardManager::GetInstance(&_Owner);
  // Clears the root name, root UID and current element along with the filings. Nothing is compared
  // here; state left over in the new instance would show in later calls.
  _Model = RefManager();
  return true;
}

// By UID or on the current element; by UID, mostly an element that is filed,
// sometimes any text.
Address Sequence::AnyAddress() {
  const bool byUid = Below(2) == 0;
  std::string uid = AnyText();
  // Without this bias most lookups would miss: three times in four a filed element's present UID
  // replaces the drawn text. It may still find nothing, if that element was renamed after filing,
  // and then E_FAIL is expected.
  if (byUid && !_Model.filed.empty() && Below(4) != 0) {
    uid = _Model.filed[Below(_Model.filed.size())].element->uid;
  }
  RefElement* e = byUid ? _Model.Find(uid) : _Model.current;
  return {byUid,
          uid,
          QelUnicodeString(uid.c_str()),
          e,
          byUid ? "(" + uid + ") " : "(current) ",
          e != nullptr ? S_OK : E_FAIL};
}

bool Sequence::SetProperty() {
  // Every property as often as the others; pairs and children share one
  // property's part, two pairs for each child.
  static const Weighted<PropertyCall> kSetters[] = {
      {3, &Sequence::PutVolume},   {3, &Sequence::PutArea},
      {3, &Sequence::PutLength},   {3, &Sequence::PutCentroid},
      {3, &Sequence::PutPosition}, {3, &Sequence::PutColor},
      {3, &Sequence::PutVisible},  {3, &Sequence::PutName},
      {3, &Sequence::PutUid},      {3, &Sequence::PutEdgeTypeDesign},
      {3, &Sequence::PutKind},     {2, &Sequence::PutValue},
      {1, &Sequence::PutChild},
  };
  const Address a = AnyAddress();
  // The weights add up to 36: eleven properties have 3/36 each, pairs 2/36 and children 1/36.
  return (this->*PickWeighted(kSetters))(a);
}

bool Sequence::PutVolume(const Address& a) {
  const double v = Pick(kNumbers);
  _Trace.push_back("PutVolume " + a.on + std::to_string(v));
  // The model takes the value only if the call has an element to reach. Just the result is
  // compared here; the stored value is checked by a later query or listing. The other setters
  // follow the same pattern.
  if (a.element) a.element->volume = v;
  return ExpectResult(
      a.byUid ? _Real->PutVolume(a.qelUid, v) : _Real->PutToCurrentVolume(v),
      a.expected);
}

bool Sequence::PutArea(const Address& a) {
  const double v = Pick(kNumbers);
  _Trace.push_back("PutArea " + a.on + std::to_string(v));
  if (a.element) a.element->area = v;
  return ExpectResult(
      a.byUid ? _Real->PutArea(a.qelUid, v) : _Real->PutToCurrentArea(v),
      a.expected);
}

bool Sequence::PutLength(const Address& a) {
  const double v = Pick(kNumbers);
  _Trace.push_back("PutLength " + a.on + std::to_string(v));
  if (a.element) a.element->length = v;
  return ExpectResult(
      a.byUid ? _Real->PutLength(a.qelUid, v) : _Real->PutToCurrentLength(v),
      a.expected);
}

bool Sequence::PutCentroid(const Address& a) {
  // A braced list is evaluated from left to right, so the draws keep a fixed order for a given
  // seed; as function arguments they would not.
  double c[3] = {Pick(kNumbers), Pick(kNumbers), Pick(kNumbers)};
  _Trace.push_back("PutCentroid " + a.on);
  if (a.element) std::copy(c, c + 3, a.element->centroid);
  return ExpectResult(a.byUid ? _Real->PutCentroid(a.qelUid, c)
                              : _Real->PutToCurrentCentroid(c),
                      a.expected);
}

bool Sequence::PutPosition(const Address& a) {
  double rows[4][3];
  for (auto& row : rows) {
    for (double& v : row) v = Pick(kNumbers);
  }
  _Trace.push_back("PutPosition " + a.on);
  if (a.element) {
    // The four rows of three lie one after another, so they are copied as 12 numbers in one run.
    std::copy(&rows[0][0], &rows[0][0] + 12, &a.element->position[0][0]);
  }
  return ExpectResult(a.byUid ? _Real->PutPosition(a.qelUid, rows)
                              : _Real->PutToCurrentPosition(rows),
                      a.expected);
}

bool Sequence::PutColor(const Address& a) {
  const int r = Pick(kInts), g = Pick(kInts), b = Pick(kInts);
  _Trace.push_back("PutColor " + a.on);
  if (a.element) {
    a.element->red = r;
    a.element->green = g;
    a.element->blue = b;
  }
  return ExpectResult(a.byUid ? _Real->PutColor(a.qelUid, r, g, b)
                              : _Real->PutToCurrentColor(r, g, b),
                      a.expected);
}

bool Sequence::PutVisible(const Address& a) {
  const unsigned char v = Pick(kBytes);
  // to_string prints the byte as a number; added to the string directly it would become a
  // character.
  _Trace.push_back("PutVisible " + a.on + std::to_string(v));
  if (a.element) a.element->visible = v;
  return ExpectResult(
      a.byUid ? _Real->PutVisible(a.qelUid, v) : _Real->PutToCurrentVisible(v),
      a.expected);
}

bool Sequence::PutName(const Address& a) {
  const std::string v = AnyText();
  _Trace.push_back("PutName " + a.on + v);
  if (a.element) a.element->name = v;
  return ExpectResult(a.byUid ? _Real->PutName(a.qelUid, v.c_str())
                              : _Real->PutToCurrentName(v.c_str()),
                      a.expected);
}

bool Sequence::PutUid(const Address& a) {
  const std::string v = AnyText();
  // Checked before the trace line is added, so a skipped rename leaves no entry for a call that
  // was not made.
  if (a.element != nullptr && _Model.WouldBeAmbiguous(a.element, v)) {
    return true;
  }
  _Trace.push_back("PutUID " + a.on + v);
  // The filing keeps its old hash, so from here on the element is usually not found under either
  // UID; see RefManager::Find. a.qelUid was made earlier and still carries the UID the real call
  // has to look up.
  if (a.element) a.element->uid = v;
  return ExpectResult(a.byUid ? _Real->PutUID(a.qelUid, v.c_str())
                              : _Real->PutToCurrentUID(v.c_str()),
                      a.expected);
}

bool Sequence::PutEdgeTypeDesign(const Address& a) {
  const std::string v = AnyText();
  _Trace.push_back("PutEdgeTypeDesign " + a.on + v);
  if (a.element) a.element->design = v;
  return ExpectResult(a.byUid ? _Real->PutEdgeTypeDesign(a.qelUid, v.c_str())
                              : _Real->PutToCurrentEdgeTypeDesign(v.c_str()),
                      a.expected);
}

bool Sequence::PutKind(const Address& a) {
  const int kind = Pick(kKinds);
  _Trace.push_back("PutTypeOfElement " + a.on + std::to_string(kind));
  if (a.element) {
    // Kinds outside 0 to 5 are all stored as -9, which has no name, and the call still succeeds.
    a.element->code = kind >= 0 && kind <= 5 ? static_cast<short>(kind) : -9;
  }
  // The cast lets numbers that name no kind reach the manager.
  const auto k = static_cast<TypeOfElement>(kind);
  return ExpectResult(a.byUid ? _Real->PutTypeOfElement(a.qelUid, k)
                              : _Real->PutToCurrentTypeOfElement(k),
                      a.expected);
}

bool Sequence::PutValue(const Address& a) {
  const std::string key = Pick(kKeys), value = AnyText();
  _Trace.push_back("PutValue " + a.on + key + "=" + value);
  if (a.element) {
    // Both vectors grow together, which Value and Block rely on. A repeated key adds a pair and
    // replaces nothing.
    a.element->keys.push_back(key);
    a.element->values.push_back(value);
  }
  return ExpectResult(
      a.byUid ? _Real->PutValue(a.qelUid, key.c_str(), value.c_str())
              : _Real->PutToCurrentValue(key.c_str(), value.c_str()),
      a.expected);
}

bool Sequence::PutChild(const Address& a) {
  const std::string child = AnyText();
  _Trace.push_back("PutChildrenList " + a.on + child);
  if (a.element) a.element->children.push_back(child);
  return ExpectResult(a.byUid ? _Real->PutChildrenList(a.qelUid, child.c_str())
                              : _Real->PutToCurrentChildrenList(child.c_str()),
                      a.expected);
}

bool Sequence::GetProperty() {
  static const PropertyCall kGetters[] = {
      &Sequence::GetAllProperties, &Sequence::GetKind,
      &Sequence::GetValue,         &Sequence::GetChildren,
      &Sequence::GetPosition,      &Sequence::GetEdgeTypeDesign,
      &Sequence::GetCurrentUid,
  };
  const Address a = AnyAddress();
  // The seven getters are equally likely.
  return (this->*Pick(kGetters))(a);
}

// By UID only, whatever the address: it has no current-element twin.
bool Sequence::GetAllProperties(const Address& a) {
  // Looks the UID up itself, because a.element may be the current element, which need not be the
  // one filed under a.uid.
  const RefElement* e = _Model.Find(a.uid);
  _Trace.push_back("GetPropertiesOfElemInElementList (" + a.uid + ")");
  // 7 is in none of the number tables and "untouched" is not among the texts, so an output that
  // was not written can be told from one that was.
  double v = 7, area = 7, l = 7, c[3] = {7, 7, 7};
  unsigned char vis = 7;
  int r = 7, g = 7, b = 7;
  QelUnicodeString name("untouched"), kind("untouched");
  if (!ExpectResult(_Real->GetPropertiesOfElemInElementList(
                        a.qelUid, v, area, l, c, vis, r, g, b, name, kind),
                    e != nullptr ? S_OK : E_FAIL)) {
    return false;
  }
  if (e == nullptr) {
    return Expect(v == 7 && Narrow(name.ConvertToUTF8()) == "untouched",
                  "outputs written on failure");
  }
  // For a code without a name the call succeeds but must leave the kind text as it was.
  const std::string kindName = e->code >= 0 && e->code <= 5
                                   ? KindName(e->code)
                                   : std::string("untouched");
  return Expect(v == e->volume && area == e->area && l == e->length &&
                    c[0] == e->centroid[0] && c[2] == e->centroid[2] &&
                    vis == e->visible && r == e->red && g == e->green &&
                    b == e->blue && name.ConvertToUTF8() == e->name &&
                    kind.ConvertToUTF8() == kindName,
                "combined query");
}

bool Sequence::GetKind(const Address& a) {
  _Trace.push_back("GetTypeOfElement " + a.on);
  // 99 is not a kind that can be stored, so it shows whether the output was written. It must
  // survive both a failed call and a successful one on an element whose code has no kind.
  TypeOfElement kind = static_cast<TypeOfElement>(99);
  if (!ExpectResult(a.byUid ? _Real->GetTypeOfElement(a.qelUid, kind)
                            : _Real->GetCurrentTypeOfElement(kind),
                    a.expected)) {
    return false;
  }
  const RefElement* e = a.element;
  const int want = e != nullptr && e->code >= 0 && e->code <= 5 ? e->code : 99;
  return Expect(kind == want, "kind read back");
}

bool Sequence::GetValue(const Address& a) {
  const std::string key = Pick(kKeys);
  _Trace.push_back("GetValue " + a.on + key);
  QelUnicodeString value("untouched");
  // A missing element and a missing key both give null and so E_FAIL. A key with an empty value is
  // different: it gives S_OK and an empty text.
  const std::string* want =
      a.element != nullptr ? a.element->Value(key) : nullptr;
  if (!ExpectResult(a.byUid ? _Real->GetValue(a.qelUid, key.c_str(), value)
                            : _Real->GetCurrentValue(key.c_str(), value),
                    want != nullptr ? S_OK : E_FAIL)) {
    return false;
  }
  return Expect(value.ConvertToUTF8() == (want ? *want : "untouched"),
                "value read back");
}

bool Sequence::GetChildren(const Address& a) {
  _Trace.push_back("GetChildrenList " + a.on);
  QelListValQelUnicodeString children;
  // A successful call must replace this entry, not add to it; a failed one must leave it in place.
  children.Append("stale");
  if (!ExpectResult(a.byUid ? _Real->GetChildrenList(a.qelUid, &children)
                            : _Real->GetCurrentChildrenList(&children),
                    a.expected)) {
    return false;
  }
  const RefElement* e = a.element;
  if (e == nullptr) return Expect(children.Size() == 1, "list untouched");
  bool same = children.Size() == static_cast<int>(e->children.size());
  for (int i = 1; same && i <= children.Size(); ++i) {
    // The library's list counts from 1 and the model's vector from 0.
    same = children[i].ConvertToUTF8() == e->children[i - 1];
  }
  return Expect(same, "children read back");
}

bool Sequence::GetPosition(const Address& a) {
  _Trace.push_back("GetPosition " + a.on);
  double rows[4][3];
  // The getters take four row pointers, whereas the setters take the 4 by 3 array itself.
  double* pointers[4] = {rows[0], rows[1], rows[2], rows[3]};
  if (!ExpectResult(a.byUid ? _Real->GetPosition(a.qelUid, pointers)
                            : _Real->GetCurrentPosition(pointers),
                    a.expected)) {
    return false;
  }
  // Without an element the rows were never filled, so they must not be read.
  if (a.element == nullptr) return true;
  bool same = true;
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 3; ++j) same &= rows[k][j] == a.element->position[k][j];
  }
  return Expect(same, "position read back");
}

bool Sequence::GetEdgeTypeDesign(const Address& a) {
  _Trace.push_back("GetEdgeTypeDesign " + a.on);
  QelUnicodeString design("untouched");
  if (!ExpectResult(a.byUid ? _Real->GetEdgeTypeDesign(a.qelUid, design)
                            : _Real->GetCurrentEdgeTypeDesign(design),
                    a.expected)) {
    return false;
  }
  // When there is no element the text must still be what it was before the call.
  return Expect(design.ConvertToUTF8() ==
                    (a.element != nullptr ? a.element->design : "untouched"),
                "edge type design read back");
}

// Whatever the address: it reads the current element's UID.
bool Sequence::GetCurrentUid(const Address&) {
  _Trace.push_back("GetCurrentUID");
  QelUnicodeString got("untouched");
  const RefElement* c = _Model.current;
  if (!ExpectResult(_Real->GetCurrentUID(got), c != nullptr ? S_OK : E_FAIL)) {
    return false;
  }
  return Expect(got.ConvertToUTF8() == (c != nullptr ? c->uid : "untouched"),
                "current UID");
}

bool Sequence::Report() {
  static const Call kReports[] = {
      &Sequence::IdCard,
      &Sequence::IdCardForCurrent,
      &Sequence::AreaAndCentroid,
      &Sequence::ConsoleListing,
  };
  return (this->*Pick(kReports))();
}

bool Sequence::IdCard() {
  _Trace.push_back("CreateIdCard");
  const std::string root = RootName();
  // The Windows-1252 form is tested, as it is the one that goes into the file name. For a root
  // such as a/b just the failure is checked, as there is no file to compare.
  if (!IsPlainFileName(root)) {
    return ExpectResult(_Real->CreateIdCard(), E_FAIL);
  }
  std::string text = ReportBanner(RootFile()) + "ROOT: " + root +
                     ", UID: " + Narrow(_Model.rootUid) + " \n\n";
  int number = 0;
  // Numbers start at 1 and follow the order of filing; an element filed twice gets two numbers.
  for (RefElement* e : _Model.Walk()) {
    text +=
        Format("Element n\xB0%d: UID:%s\n", ++number, Narrow(e->uid).c_str()) +
        e->Block();
  }
  // With nothing filed the result is E_FAIL, yet a file with just the banner and the root line is
  // expected. The && matters: the report has to be written before it is read.
  return ExpectResult(_Real->CreateIdCard(), AnyFiled()) &&
         Expect(ReadFileBytes(RootFile()) == AsReportFile(text),
                "ID-card report");
}

bool Sequence::IdCardForCurrent() {
  _Trace.push_back("CreateIdCardForCurrent");
  const RefElement* c = _Model.current;
  const std::string* nameValue = c != nullptr ? c->Value("Name") : nullptr;
  // Without a current element or a "Name" pair the name is empty and the file is IdCard_.txt. With
  // Name=Bolt followed by Name=x y it is IdCard_Bolt.txt, because Value returns the first pair.
  const std::string name = nameValue != nullptr ? Narrow(*nameValue) : "";
  const std::string file = "IdCard_" + name + ".txt";
  if (!IsPlainFileName(name)) {
    return ExpectResult(_Real->CreateIdCardForCurrent(), E_FAIL);
  }
  std::string text = ReportBanner(file) +
                     "Element n\xB0"
                     "1:\n";
  // Without a current element the file still holds the banner and the heading, though the call
  // fails.
  if (c != nullptr) text += c->Block();
  return ExpectResult(_Real->CreateIdCardForCurrent(),
                      c != nullptr ? S_OK : E_FAIL) &&
         Expect(ReadFileBytes(file) == AsReportFile(text),
                "current-element report");
}

bool Sequence::AreaAndCentroid() {
  _Trace.push_back("FlushAllElementsAreaAndCentroid");
  if (!IsPlainFileName(RootName())) {
    return ExpectResult(_Real->FlushAllElementsAreaAndCentroid(), E_FAIL);
  }
  // Has no banner, so with nothing filed an empty file is expected next to E_FAIL.
  std::string text;
  for (RefElement* e : _Model.Walk()) {
    text +=
        Format("Part name: %s\nArea:%lf\nX CdG:%lf\nY CdG:%lf\nZ CdG:%lf.\n",
               Narrow(e->name).c_str(), e->area, e->centroid[0], e->centroid[1],
               e->centroid[2]);
  }
  return ExpectResult(_Real->FlushAllElementsAreaAndCentroid(), AnyFiled()) &&
         Expect(ReadFileBytes(RootFile()) == AsReportFile(text),
                "area-and-centroid report");
}

bool Sequence::ConsoleListing() {
  _Trace.push_back("FlushAllElements");
  std::string text;
  for (RefElement* e : _Model.Walk()) {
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
  // The result is kept and judged after the capture has ended; returning early would leave stdout
  // captured for the rest of the run.
  const HRESULT real = _Real->FlushAllElements();
  const std::string printed = ::testing::internal::GetCapturedStdout();
  return ExpectResult(real, AnyFiled()) &&
         Expect(printed == text, "console listing");
}

TEST(RandomModel, ManagerMatchesTheReferenceModel) {
  ScratchFolder folder("random-model");
  unsigned first = 0, count = 2000;
  if (const char* sequences = std::getenv("PYX_MODEL_SEQUENCES")) {
    // Text that is not a number gives 0, and then no sequence is run.
    count = static_cast<unsigned>(std::strtoul(sequences, nullptr, 10));
  }
  if (const char* seed = std::getenv("PYX_MODEL_SEED")) {
    // Read after the number of sequences, so a given seed wins and is run alone.
    first = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    count = 1;
  }
  // The number of steps per seed. Changing it keeps the beginning of each sequence, as the draws
  // depend on the seed alone.
  const int calls = 150;
  long long total = 0;
  for (unsigned seed = first; seed < first + count; ++seed) {
    // Lives for one turn of the loop, so each seed starts with a new manager and an empty model,
    // and the old instance is deleted first.
    Sequence sequence(seed);
    const bool same = sequence.Run(calls);
    // Adds trace lines, so skipped renames do not count: at most 2000 * 150 = 300000 with the
    // default settings.
    total += static_cast<long long>(sequence.Trace().size());
    if (!same) {
      std::ostringstream prefix;
      for (std::size_t i = 0; i < sequence.Trace().size(); ++i) {
        prefix << "  " << i + 1 << ". " << sequence.Trace()[i] << "\n";
      }
      // FAIL leaves the test at the first seed that differs; the sequence and the scratch folder
      // are still destroyed on the way out.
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
