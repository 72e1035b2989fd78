#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_TESTFAULT_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_TESTFAULT_H_

#include <string>

namespace idcard {

// The faults the tool must survive, on demand, for its tests. They act only
// in the tool the tests build and run (idcard_hooked, and the tests' own
// program); the idcard users run has none of them.

// A file whose name is in PYX_IDCARD_TEST_HANG is never read
// (the process sleeps until it is killed), and one whose name is in
// PYX_IDCARD_TEST_ABORT aborts the process.
void FaultForTests(const std::string& file);

// A file whose name is in PYX_IDCARD_TEST_PMI_FAULT
// faults as its semantic PMI is read.
void PmiFaultForTests(const std::string& file);

// True for a file whose name is in
// PYX_IDCARD_TEST_UNCHECKED: the reader gets it without the check of its
// records, so that the tests reach the reader's own faults.
bool UncheckedForTests(const std::string& file);

// With PYX_IDCARD_INTERRUPT_BEFORE_COMMIT set, raises SIGINT: the moment
// before reports are committed, where a signal would do the most harm.
void InterruptForTests();

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_TESTFAULT_H_
