// libFuzzer target: the input is a byte-coded sequence of calls on the
// manager and its elements, with strings and numbers taken from the input
// and allocation failures armed at chosen points. The sanitizers catch
// memory and undefined-behaviour faults and leaks; the checks below catch
// broken promises.

#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <utility>

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size)
      : _Data(data), _Size(size) {}
  bool Empty() const { return _Size == 0; }
  std::uint8_t Byte() {
    if (_Size == 0) return 0;
    --_Size;
    return *_Data++;
  }
  int Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return static_cast<int>(v);
  }
  double Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // Up to 31 bytes of the input; a NUL would end the text early, so none.
  // While an allocation failure is armed, texts are short ASCII, which the
  // strings hold inline: the only allocations that can fail are then the
  // library's own, not this harness's.
  std::string Text() {
    const bool armed = QelMemoryWatch::Armed();
    std::string text(Byte() % (armed ? 16 : 32), '\0');
    for (char& c : text) {
      const std::uint8_t b = Byte() | 1;
      c = static_cast<char>(armed ? (b & 0x7F) | 0x20 : b);
    }
    return text;
  }

 private:
  const std::uint8_t* _Data;
  std::size_t _Size;
};

void Require(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

// Report names come from a small set, so that a run writes few files; the
// last one is not ASCII and takes memory, so it is left out while armed.
const char* const kRootNames[] = {"", "Part", "a/b", "x:y", "caf\xC3\xA9"};

const char* RootName(Input& in) {
  const std::size_t names =
      std::size(kRootNames) - (QelMemoryWatch::Armed() ? 1 : 0);
  return kRootNames[in.Byte() % names];
}

// What a call works on: the manager, which a restart replaces, the input it
// reads its arguments from, and a UID read from the input before the call.
struct Call {
  PyxIdCardManager*& m;
  int& owner;
  Input& in;
  const QelUnicodeString& uid;
};

void CreateElement(Call& c) { c.m->Create_element(); }

void FileCurrent(Call& c) {
  const bool filed = c.m->AddCurrentInElementList() == S_OK;
  QelUnicodeString current;
  if (filed && c.m->GetCurrentUID(current) == S_OK) {
    const bool mayFail = QelMemoryWatch::Armed();
    PyxIdCardElement* found = nullptr;
    Require(c.m->Find_element(std::move(current), found) == S_OK || mayFail,
            "a filed element is found by its UID");
  }
}

void ClearList(Call& c) { c.m->ClearElementList(); }

void MakeCurrentTheRoot(Call& c) { c.m->CurrentElementIsRoot(); }

void FindAndRename(Call& c) {
  PyxIdCardElement* found = nullptr;
  const HRESULT r = c.m->Find_element(c.uid, found);
  Require((r == S_OK) == (found != nullptr),
          "Find_element result and element agree");
  if (found != nullptr) found->PutName(c.in.Text().c_str());
}

void PutRootName(Call& c) { c.m->PutToRootName(RootName(c.in)); }

void PutRootUid(Call& c) { c.m->PutToRootUID(c.in.Text().c_str()); }

void PutCurrentUid(Call& c) { c.m->PutToCurrentUID(c.in.Text().c_str()); }

void PutUid(Call& c) { c.m->PutUID(c.uid, c.in.Text().c_str()); }

void PutCurrentValue(Call& c) {
  const QelUnicodeString key(c.in.Text().c_str()), value(c.in.Text().c_str());
  if (c.m->PutToCurrentValue(key, value) == S_OK) {
    const bool mayFail = QelMemoryWatch::Armed();
    QelUnicodeString back;
    Require(c.m->GetCurrentValue(key, back) == S_OK || mayFail,
            "a value just put is there");
  }
}

void PutValue(Call& c) {
  c.m->PutValue(c.uid, c.in.Text().c_str(), c.in.Text().c_str());
}

void PutCurrentChild(Call& c) {
  c.m->PutToCurrentChildrenList(c.in.Text().c_str());
}

void GetChildren(Call& c) {
  QelListValQelUnicodeString children;
  c.m->GetChildrenList(c.uid, &children);
  c.m->GetCurrentChildrenList(c.in.Byte() % 2 ? &children : nullptr);
}

void PutAndGetKind(Call& c) {
  const int kind = c.in.Int();
  c.m->PutToCurrentTypeOfElement(static_cast<TypeOfElement>(kind));
  c.m->PutTypeOfElement(c.uid, static_cast<TypeOfElement>(kind));
  TypeOfElement back = ElemPart;
  c.m->GetCurrentTypeOfElement(back);
  Require(back >= ElemPart && back <= ElemEdge, "a kind read is a kind");
}

void PutNumbers(Call& c) {
  double centroid[3] = {c.in.Double(), c.in.Double(), c.in.Double()};
  c.m->PutToCurrentCentroid(c.in.Byte() % 8 ? centroid : nullptr);
  c.m->PutCentroid(c.uid, centroid);
  c.m->PutToCurrentVolume(c.in.Double());
  c.m->PutArea(c.uid, c.in.Double());
}

void PutAndGetPosition(Call& c) {
  double rows[4][3] = {{c.in.Double()}, {0}, {0}, {c.in.Double()}};
  c.m->PutToCurrentPosition(rows);
  double r0[3], r1[3], r2[3], r3[3];
  double* pointers[4] = {r0, r1, c.in.Byte() % 8 ? r2 : nullptr, r3};
  c.m->GetPosition(c.uid, pointers);
}

void PutLooks(Call& c) {
  c.m->PutToCurrentColor(c.in.Int(), c.in.Int(), c.in.Int());
  c.m->PutToCurrentVisible(c.in.Byte());
  c.m->PutToCurrentName(c.in.Text().c_str());
  c.m->PutEdgeTypeDesign(c.uid, c.in.Text().c_str());
}

void GetProperties(Call& c) {
  double v, a, l, centroid[3];
  unsigned char vis;
  int r, g, b;
  QelUnicodeString name, kind;
  c.m->GetPropertiesOfElemInElementList(c.uid, v, a, l, centroid, vis, r, g, b,
                                        name, kind);
  QelUnicodeString value;
  c.m->GetValue(c.uid, c.in.Text().c_str(), value);
}

void IdCard(Call& c) { c.m->CreateIdCard(); }

void IdCardForCurrent(Call& c) { c.m->CreateIdCardForCurrent(); }

void AreaAndCentroid(Call& c) { c.m->FlushAllElementsAreaAndCentroid(); }

void ConsoleListing(Call& c) { c.m->FlushAllElements(); }

void ArmAllocationFailure(Call& c) {
  QelMemoryWatch::FailAt(1 + c.in.Byte() % 16);
}

void Restart(Call& c) {
  QelMemoryWatch::Disarm();
  PyxIdCardManager::DeleteInstance(&c.owner);
  c.m = PyxIdCardManager::GetInstance(&c.owner);
}

// The calls, by the byte that codes for each.
using CallFunction = void (*)(Call&);
const CallFunction kCalls[] = {
    CreateElement,
    FileCurrent,
    ClearList,
    MakeCurrentTheRoot,
    FindAndRename,
    PutRootName,
    PutRootUid,
    PutCurrentUid,
    PutUid,
    PutCurrentValue,
    PutValue,
    PutCurrentChild,
    GetChildren,
    PutAndGetKind,
    PutNumbers,
    PutAndGetPosition,
    PutLooks,
    GetProperties,
    IdCard,
    IdCardForCurrent,
    AreaAndCentroid,
    ConsoleListing,
    ArmAllocationFailure,
    Restart,
};

void RunCall(PyxIdCardManager*& m, int& owner, Input& in) {
  const QelUnicodeString uid(in.Text().c_str());
  Call call{m, owner, in, uid};
  kCalls[in.Byte() % std::size(kCalls)](call);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The console listing would flood the fuzzer's output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  int owner = 0;
  PyxIdCardManager* m = PyxIdCardManager::GetInstance(&owner);
  Input in(data, size);
  for (int calls = 0; !in.Empty() && calls < 256; ++calls)
    RunCall(m, owner, in);
  QelMemoryWatch::Disarm();
  PyxIdCardManager::DeleteInstance(&owner);
  return 0;
}
