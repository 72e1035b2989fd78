#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAREDREADING_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAREDREADING_H_

#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDocStd_Document.hxx>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "part/OcctGuard.h"

namespace idcard {

// What the reads of STEP files in one process share, files read side by
// side included.

// Sets up, once for the process and before any read, what every read
// shares: Open CASCADE's reports off standard output (the tool's output is
// its own), the STEP settings registered, the application that holds the
// reads' documents made.
void SetUpReadingOnce();

// Parses path with reader, by its absolute path.
IFSelect_ReturnStatus ParseFile(STEPCAFControl_Reader& reader,
                                const std::string& path);

// The lock on the state that Open CASCADE 7.6 keeps for the whole process
// and that a transfer reads and changes (the unit factors of
// StepData_GlobalFactors, the setting read.stepcaf.subshapes.name), and on
// the application's list of open documents.
std::mutex& SharedStateLock();

// Runs work holding the shared-state lock, under a guard of its own, so that
// a fault is caught before the lock is left.
template <typename Work>
bool RunShared(Work&& work, std::string& fault) {
  const std::lock_guard<std::mutex> lock(SharedStateLock());
  return RunGuarded(std::forward<Work>(work), fault);
}

// Keeps what a fault left half-built: never used again, and never freed,
// since freeing it may fault again.
void Abandon(std::unique_ptr<STEPCAFControl_Reader> reader,
             const Handle(TDocStd_Document) & doc);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_SHAREDREADING_H_
