#include "read/step/SharedReading.h"

#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <XCAFApp_Application.hxx>
#include <filesystem>
#include <system_error>
#include <vector>

namespace idcard {

void SetUpReadingOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const Handle(Message_Messenger)& messenger = Message::DefaultMessenger();
    messenger->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream));
    STEPCAFControl_Controller::Init();
    // The application is made on its first call, with no lock of its own,
    // and registers its presentation driver in a table of the process: two
    // reads side by side that made it at once would corrupt the heap.
    XCAFApp_Application::GetApplication();
  });
}

IFSelect_ReturnStatus ParseFile(STEPCAFControl_Reader& reader,
                                const std::string& path) {
  // The reader looks for an assembly's external files beside the file only
  // when it is given the file's absolute path.
  std::error_code code;
  const std::string absolute = std::filesystem::absolute(path, code).string();
  return reader.ReadFile(code ? path.c_str() : absolute.c_str());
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

}  // namespace idcard
