#include <PyxIdCardModel/internal/ElementScalars.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <PyxIdCardModel/manager/PyxReportName.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The degree sign of the element lines is the single Windows-1252 byte 0xB0.
const char kBannerFormat[] =
    "\n========================= %s =========================\n\n";
const char kRootFormat[] = "ROOT: %s, UID: %s \n\n";
const char kElementFormat[] = "Element n\xB0%d: UID:%s\n";
const char kCurrentElementLine[] =
    "Element n\xB0"
    "1:\n";
const char kAreaAndCentroidFormat[] =
    "Part name: %s\nArea:%lf\nX CdG:%lf\nY CdG:%lf\nZ CdG:%lf.\n";
const char kListingFormat[] =
    "Name: %s; UID: %s; Type element: %s; Volume = %lf; Area = %lf; "
    "Length = %lf; Centroid =  %lf  ,  %lf  ,  %lf; Visible = %d; "
    "Color: Red = %d, Green = %d, Blue = %d. \n";

constexpr std::size_t kReportBufferSize = 1 << 16;

// One report file: "IdCard_" + name + ".txt", opened in text mode. Every
// write goes through the stream's error state, which Close reads together
// with the outcome of the close itself.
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

  void WriteBanner() {
    std::fprintf(_File, kBannerFormat, _FileName.ConvertToChar());
  }

  // True when every write and the close succeeded.
  bool Close() {
    const bool written = std::ferror(_File) == 0;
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
  FILE* out = report.Stream();
  report.WriteBanner();
  std::fprintf(out, kRootFormat, _RootName.ConvertToChar(),
               _RootUID.ConvertToChar());
  int number = 0;
  const int written = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    std::fprintf(out, kElementFormat, ++number, e.UID().ConvertToChar());
    e.FlushKeyAndValueLists(out);
  });
  const bool complete = report.Close();
  return written > 0 && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::CreateIdCardForCurrent() {
  QelUnicodeString name;
  if (_CurrentElement != nullptr) _CurrentElement->GetValue("Name", name);
  ReportFile report(name);
  if (!report.IsOpen()) return E_FAIL;
  report.WriteBanner();
  std::fputs(kCurrentElementLine, report.Stream());
  if (_CurrentElement != nullptr) {
    _CurrentElement->FlushKeyAndValueLists(report.Stream());
  }
  const bool complete = report.Close();
  return _CurrentElement != nullptr && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::FlushAllElementsAreaAndCentroid() {
  ReportFile report(_RootName);
  if (!report.IsOpen()) return E_FAIL;
  FILE* out = report.Stream();
  bool complete = true;
  const int written = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    double area = 0.0;
    double centroid[3] = {0.0, 0.0, 0.0};
    QelUnicodeString name;
    e.GetArea(area);
    e.GetCentroid(centroid);
    complete &= e.GetName(name) == S_OK;
    std::fprintf(out, kAreaAndCentroidFormat, name.ConvertToChar(), area,
                 centroid[0], centroid[1], centroid[2]);
  });
  complete &= report.Close();
  return written > 0 && complete ? S_OK : E_FAIL;
}

HRESULT PyxIdCardManager::FlushAllElements() {
  bool complete = true;
  const int printed = ForEachFiled(*_ElementList, [&](PyxIdCardElement& e) {
    const ElementScalars s(e);
    short code = InvalidTypeCode;
    QelUnicodeString name, kindName;
    complete &= e.GetName(name) == S_OK;
    e.GetTypeOfElement(code);
    ConvertShortToQelUnicodeString(code, kindName);
    complete &=
        std::printf(kListingFormat, name.ConvertToChar(),
                    e.UID().ConvertToChar(), kindName.ConvertToChar(), s.volume,
                    s.area, s.length, s.centroid[0], s.centroid[1],
                    s.centroid[2], static_cast<int>(s.visible), s.red, s.green,
                    s.blue) >= 0;
  });
  complete &= std::fflush(stdout) == 0;
  return printed > 0 && complete ? S_OK : E_FAIL;
}
