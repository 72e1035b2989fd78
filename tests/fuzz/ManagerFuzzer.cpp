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
// one that is not ASCII takes memory, so it is left out while armed.
const char* const kRootNames[] = {"", "Part", "a/b", "x:y", "caf\xC3\xA9"};

const char* RootName(Input& in) {
  return kRootNames[in.Byte() % (QelMemoryWatch::Armed() ? 4 : 5)];
}

void RunCall(PyxIdCardManager*& m, int& owner, Input& in) {
  const QelUnicodeString uid(in.Text().c_str());
  switch (in.Byte() % 24) {
    case 0:
      m->Create_element();
      break;
    case 1: {
      const bool filed = m->AddCurrentInElementList() == S_OK;
      QelUnicodeString current;
      if (filed && m->GetCurrentUID(current) == S_OK) {
        const bool mayFail = QelMemoryWatch::Armed();
        PyxIdCardElement* found = nullptr;
        Require(m->Find_element(std::move(current), found) == S_OK || mayFail,
                "a filed element is found by its UID");
      }
      break;
    }
    case 2:
      m->ClearElementList();
      break;
    case 3:
      m->CurrentElementIsRoot();
      break;
    case 4: {
      PyxIdCardElement* found = nullptr;
      const HRESULT r = m->Find_element(uid, found);
      Require((r == S_OK) == (found != nullptr),
              "Find_element result and element agree");
      if (found != nullptr) found->PutName(in.Text().c_str());
      break;
    }
    case 5:
      m->PutToRootName(RootName(in));
      break;
    case 6:
      m->PutToRootUID(in.Text().c_str());
      break;
    case 7:
      m->PutToCurrentUID(in.Text().c_str());
      break;
    case 8:
      m->PutUID(uid, in.Text().c_str());
      break;
    case 9: {
      const QelUnicodeString key(in.Text().c_str()), value(in.Text().c_str());
      if (m->PutToCurrentValue(key, value) == S_OK) {
        const bool mayFail = QelMemoryWatch::Armed();
        QelUnicodeString back;
        Require(m->GetCurrentValue(key, back) == S_OK || mayFail,
                "a value just put is there");
      }
      break;
    }
    case 10:
      m->PutValue(uid, in.Text().c_str(), in.Text().c_str());
      break;
    case 11:
      m->PutToCurrentChildrenList(in.Text().c_str());
      break;
    case 12: {
      QelListValQelUnicodeString children;
      m->GetChildrenList(uid, &children);
      m->GetCurrentChildrenList(in.Byte() % 2 ? &children : nullptr);
      break;
    }
    case 13: {
      const int kind = in.Int();
      m->PutToCurrentTypeOfElement(static_cast<TypeOfElement>(kind));
      m->PutTypeOfElement(uid, static_cast<TypeOfElement>(kind));
      TypeOfElement back = ElemPart;
      m->GetCurrentTypeOfElement(back);
      Require(back >= ElemPart && back <= ElemEdge, "a kind read is a kind");
      break;
    }
    case 14: {
      double c[3] = {in.Double(), in.Double(), in.Double()};
      m->PutToCurrentCentroid(in.Byte() % 8 ? c : nullptr);
      m->PutCentroid(uid, c);
      m->PutToCurrentVolume(in.Double());
      m->PutArea(uid, in.Double());
      break;
    }
    case 15: {
      double rows[4][3] = {{in.Double()}, {0}, {0}, {in.Double()}};
      m->PutToCurrentPosition(rows);
      double r0[3], r1[3], r2[3], r3[3];
      double* pointers[4] = {r0, r1, in.Byte() % 8 ? r2 : nullptr, r3};
      m->GetPosition(uid, pointers);
      break;
    }
    case 16: {
      m->PutToCurrentColor(in.Int(), in.Int(), in.Int());
      m->PutToCurrentVisible(in.Byte());
      m->PutToCurrentName(in.Text().c_str());
      m->PutEdgeTypeDesign(uid, in.Text().c_str());
      break;
    }
    case 17: {
      double v, a, l, c[3];
      unsigned char vis;
      int r, g, b;
      QelUnicodeString name, kind;
      m->GetPropertiesOfElemInElementList(uid, v, a, l, c, vis, r, g, b, name,
                                          kind);
      QelUnicodeString value;
      m->GetValue(uid, in.Text().c_str(), value);
      break;
    }
    case 18:
      m->CreateIdCard();
      break;
    case 19:
      m->CreateIdCardForCurrent();
      break;
    case 20:
      m->FlushAllElementsAreaAndCentroid();
      break;
    case 21:
      m->FlushAllElements();
      break;
    case 22:
      QelMemoryWatch::FailAt(1 + in.Byte() % 16);
      break;
    default: {
      QelMemoryWatch::Disarm();
      PyxIdCardManager::DeleteInstance(&owner);
      m = PyxIdCardManager::GetInstance(&owner);
      break;
    }
  }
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
