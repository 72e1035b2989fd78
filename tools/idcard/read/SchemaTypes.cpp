#include "read/SchemaTypes.h"

#include <RWStepAP214_ReadWriteModule.hxx>
#include <TCollection_AsciiString.hxx>
#include <mutex>

bool IsKnownEntityType(const std::string& type) {
  // The reader's own recognition of type names; its table is built on the
  // first call, which the lock keeps to one thread.
  static std::mutex lock;
  static const Handle(RWStepAP214_ReadWriteModule) module =
      new RWStepAP214_ReadWriteModule();
  const std::lock_guard<std::mutex> locked(lock);
  return module->CaseStep(TCollection_AsciiString(type.c_str())) > 0;
}
