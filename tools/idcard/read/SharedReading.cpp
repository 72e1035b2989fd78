#include "read/SharedReading.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The parser reports each kind of failure with a closing "Fails Count : N"
// message, on the process's one messenger: each count goes to the read under
// way on the reporting thread.
thread_local bool theCountingParseFailures = false;
thread_local int theParseFailures = 0;

class ParseFailurePrinter : public Message_Printer {
 public:
  ParseFailurePrinter() { SetTraceLevel(Message_Trace); }

 protected:
  void send(const TCollection_AsciiString& text,
            const Message_Gravity) const override {
    static const char kMarker[] = "Fails Count : ";
    if (!theCountingParseFailures) return;
    const char* count = std::strstr(text.ToCString(), kMarker);
    if (count != nullptr)
      theParseFailures += std::atoi(count + sizeof kMarker - 1);
  }
};

}  // namespace

void SetUpReadingOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    messenger->AddPrinter(new ParseFailurePrinter());
    STEPCAFControl_Controller::Init();
  });
}

IFSelect_ReturnStatus ParseCountingFailures(STEPCAFControl_Reader& reader,
                                            const std::string& path,
                                            int& failures) {
  theParseFailures = 0;
  theCountingParseFailures = true;
  // The reader looks for an assembly's external files beside the file only
  // when it is given the file's absolute path.
  std::error_code code;
  const std::string absolute = std::filesystem::absolute(path, code).string();
  const IFSelect_ReturnStatus status =
      reader.ReadFile(code ? path.c_str() : absolute.c_str());
  theCountingParseFailures = false;
  failures = theParseFailures;
  return status;
}

std::mutex& SharedStateLock() {
  static std::mutex lock;
  return lock;
}

void Abandon(std::unique_ptr<STEPCAFControl_Reader> reader,
             const Handle(TDocStd_Document) & doc) {
  struct Remains {
    std::unique_ptr<STEPCAFControl_Reader> reader;
    Handle(TDocStd_Document) doc;
  };
  static std::mutex lock;
  // Reachable for the life of the process, and never destroyed.
  static auto* const remains = new std::vector<Remains>();
  const std::lock_guard<std::mutex> locked(lock);
  remains->push_back({std::move(reader), doc});
}
