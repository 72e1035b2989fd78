#include <PyxIdCardModel/internal/BlockWriter.h>
#include <PyxIdCardModel/internal/ElementScalars.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <PyxIdCardModel/manager/PyxReportName.h>

#include <cstdio>
#include <new>

namespace {

// The degree sign of the element lines is the single Windows-1252 byte 0xB0.
const char kElementNumber[] = "Element n\xB0";

constexpr std::size_t kReportBufferSize = 1 << 16;

// One report file: "IdCard_" + name + ".txt", opened in text mode, written
// through a BlockWriter. Close reads the writer's outcome, the stream's error
// state and the outcome of the close itself.
class ReportFile {
 public:
  // Opens nothing when the name is refused or no memory can be had.
  explicit ReportFile(const QelUnicodeString& name) : _File(nullptr) {
    if (!PyxIsPlainReportName(name.ConvertToChar())) return;
    try {
      _FileName = "IdCard_" + name + ".txt";
    } catch (const std::bad_alloc&) {
      return;
    }
    _File = std::fopen(_FileName, "w");
    if (_File != nullptr) {
      std::setvbuf(_File, nullptr, _IOFBF, kReportBufferSize);
    }
  }
  ~ReportFile() {
    if (_File != nullptr) std::fclose(_File);
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  bool IsOpen() const { return _File != nullptr; }
  FILE* Stream() const { return _File; }

  void WriteBanner(BlockWriter& out) const {
    out.Write("\n========================= ", _FileName.ConvertToChar(),
              " =========================\n\n");
  }

  // Hands over the writer's last block; true when every write and the close
  // succeeded.
  bool Close(BlockWriter& out) {
    const bool written = out.Flush() && std::ferror(_File) == 0;
    const bool closed = std::fclose(_File) == 0;
    _File = nullptr;
    return written && closed;
  }

 private:
  QelUnicodeString _FileName;
  FILE* _File;
};

// Calls visit(element) for each filed element, in filing order; gives the
// number visited.
template <typename Visit>
int ForEachFiled(const QelHashTabPyxIdCardElement& table, Visit visit) {
  int visited = 0;
  QelHashCodeIter it = table.CreateIterator();
  while (it++) {
    PyxIdCardElement* element = table[it];
    if (element == nullptr) continue;
    ++visited;
    visit(*element);
  }
  return visited;
}

}  // namespace

HRESULT PyxIdCardManager::CreateIdCard() {
  ReportFile report(_RootName);
  if (!report.IsOpen()) return E_FAIL;
  BlockWriter out(report.Stream());
  report.WriteBanner(out);
  out.Write("ROOT: ", _RootName.ConvertToChar(),
            ", UID: ", _RootUID.ConvertToChar(), " \n\n");
  int number = 0;
  const int written = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    out.Write(kElementNumber, ++number, ": UID:", e.UID().ConvertToChar(),
              "\n");
    // The element writes its block to the stream itself, after this line.
    out.Flush();
    e.FlushKeyAndValueLists(report.Stream());
  });
  const bool complete = report.Close(out);
  return written > 0 && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::CreateIdCardForCurrent() {
  QelUnicodeString name;
  if (_CurrentElement != nullptr) _CurrentElement->GetValue("Name", name);
  ReportFile report(name);
  if (!report.IsOpen()) return E_FAIL;
  BlockWriter out(report.Stream());
  report.WriteBanner(out);
  out.Write(kElementNumber, "1:\n");
  out.Flush();
  if (_CurrentElement != nullptr) {
    _CurrentElement->FlushKeyAndValueLists(report.Stream());
  }
  const bool complete = report.Close(out);
  return _CurrentElement != nullptr && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::FlushAllElementsAreaAndCentroid() {
  ReportFile report(_RootName);
  if (!report.IsOpen()) return E_FAIL;
  BlockWriter out(report.Stream());
  bool complete = true;
  const int written = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    double area = 0.0;
    double centroid[3] = {0.0, 0.0, 0.0};
    QelUnicodeString name;
    e.GetArea(area);
    e.GetCentroid(centroid);
    complete &= e.GetName(name) == S_OK;
    out.Write("Part name: ", name.ConvertToChar(), "\nArea:", area,
              "\nX CdG:", centroid[0], "\nY CdG:", centroid[1],
              "\nZ CdG:", centroid[2], ".\n");
  });
  complete &= report.Close(out);
  return written > 0 && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::FlushAllElements() {
  BlockWriter out(stdout);
  bool complete = true;
  const int printed = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    const ElementScalars s(e);
    short code = InvalidTypeCode;
    QelUnicodeString name, kindName;
    complete &= e.GetName(name) == S_OK;
    e.GetTypeOfElement(code);
    ConvertShortToQelUnicodeString(code, kindName);
    out.Write(
        "Name: ", name.ConvertToChar(), "; UID: ", e.UID().ConvertToChar(),
        "; Type element: ", kindName.ConvertToChar(), "; Volume = ", s.volume,
        "; Area = ", s.area, "; Length = ", s.length,
        "; Centroid =  ", s.centroid[0], "  ,  ", s.centroid[1], "  ,  ",
        s.centroid[2], "; Visible = ", static_cast<int>(s.visible),
        "; Color: Red = ", s.red, ", Green = ", s.green, ", Blue = ", s.blue,
        ". \n");
  });
  complete &= out.Flush();
  complete &= std::fflush(stdout) == 0;
  return printed > 0 && complete ? S_OK : E_FAIL;
}
