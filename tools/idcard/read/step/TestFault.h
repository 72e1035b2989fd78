#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_TESTFAULT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_TESTFAULT_H_

#include <string>

// What a batch must survive, on demand, for the tool's tests: in a build
// with tests, a file whose name is in PYX_IDCARD_TEST_HANG is never read
// (the process sleeps until it is killed), and one whose name is in
// PYX_IDCARD_TEST_ABORT aborts the process. Elsewhere it does nothing.
void FaultForTests(const std::string& file);

// In a build with tests, a file whose name is in PYX_IDCARD_TEST_PMI_FAULT
// faults as its semantic PMI is read, as the reader's reading of it may.
// Elsewhere it does nothing.
void PmiFaultForTests(const std::string& file);

// In a build with tests, true for a file whose name is in
// PYX_IDCARD_TEST_UNCHECKED: the reader gets it without the check of its
// records, so that the tests reach the reader's own faults. Elsewhere false.
bool UncheckedForTests(const std::string& file);

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_READ_STEP_TESTFAULT_H_
