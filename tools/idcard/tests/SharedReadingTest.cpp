#include <gtest/gtest.h>

#include <TPrsStd_Driver.hxx>
#include <TPrsStd_DriverTable.hxx>
#include <XCAFPrs_Driver.hxx>
#include <cstdlib>

#include "read/step/SharedReading.h"

namespace idcard {

namespace {

// True once the document application has been made: making it registers
// its presentation driver, which nothing else in the tool does.
bool ApplicationMade() {
  Handle(TPrsStd_Driver) driver;
  return TPrsStd_DriverTable::Get()->FindDriver(XCAFPrs_Driver::GetID(),
                                                driver);
}

// The files compare reads side by side each ask for the application as
// their read begins; the application is not made safely by two threads at
// once, so the set-up that both pass first makes it. Checked in a fresh
// process, where nothing else has made it.
TEST(SharedReading, SetUpMakesTheApplicationBeforeAnyRead) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool before = ApplicationMade();
        SetUpReadingOnce();
        std::exit(!before && ApplicationMade() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace idcard
