/*
 * Triggers faults that environment variables ask for when PYX_IDCARD_TEST_HOOKS is defined;
 * otherwise the same functions do nothing, so callers need no condition of their own.
 */
#include "part/TestFault.h"

#include <unistd.h>

#include <Standard_Failure.hxx>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace idcard {

#ifdef PYX_IDCARD_TEST_HOOKS

namespace {

// Compares the last path component in full: a.stp matches dir/a.stp but not dir/a.stp.bak. An
// unset variable matches no file.
bool Named(const char* variable, const std::string& file) {
  const char* name = std::getenv(variable);
  return name != nullptr &&
         std::filesystem::path(file).filename().string() == name;
}

}  // namespace

void FaultForTests(const std::string& file) {
  // The abort is tried first, so it wins for a file named in both variables. The pause below is
  // looped because it returns after a handled signal.
  if (Named("PYX_IDCARD_TEST_ABORT", file)) std::abort();
  while (Named("PYX_IDCARD_TEST_HANG", file)) pause();
}

void PmiFaultForTests(const std::string& file) {
  if (Named("PYX_IDCARD_TEST_PMI_FAULT", file))
    throw Standard_Failure("a fault in the PMI, for the tests");
}

bool UncheckedForTests(const std::string& file) {
  return Named("PYX_IDCARD_TEST_UNCHECKED", file);
}

void InterruptForTests() {
  if (std::getenv("PYX_IDCARD_INTERRUPT_BEFORE_COMMIT") != nullptr)
    std::raise(SIGINT);
}
#else
void FaultForTests(const std::string&) {}
void PmiFaultForTests(const std::string&) {}
bool UncheckedForTests(const std::string&) { return false; }
void InterruptForTests() {}
#endif

}  // namespace idcard
