#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_READFORTEST_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_READFORTEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "part/StepPart.h"
#include "run/PartReading.h"

namespace idcard {

// The part of a STEP file, read as the commands read it; a test fails where
// it cannot be read, naming the file and why.
inline StepPart ReadForTest(const std::filesystem::path& path) {
  StepPart part;
  std::string error;
  EXPECT_TRUE(ReadStepPart(path.string(), part, error, nullptr))
      << path << ": " << error;
  return part;
}

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_TESTS_READFORTEST_H_
