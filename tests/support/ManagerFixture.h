#ifndef PYXIDCARDMODEL_TESTS_SUPPORT_MANAGERFIXTURE_H_
#define PYXIDCARDMODEL_TESTS_SUPPORT_MANAGERFIXTURE_H_

#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <string>

// A test that owns the process's manager for its duration.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { m = PyxIdCardManager::GetInstance(&owner); }
  void TearDown() override { PyxIdCardManager::DeleteInstance(&owner); }

  // Makes an element with this UID, files it and leaves it current.
  void File(const char* uid) {
    ASSERT_EQ(m->Create_element(), S_OK);
    ASSERT_EQ(m->PutToCurrentUID(uid), S_OK);
    ASSERT_EQ(m->AddCurrentInElementList(), S_OK);
  }

  // The console listing, as printed.
  std::string Listing(HRESULT* result = nullptr) {
    ::testing::internal::CaptureStdout();
    const HRESULT r = m->FlushAllElements();
    if (result != nullptr) *result = r;
    return ::testing::internal::GetCapturedStdout();
  }

  int owner = 0;
  PyxIdCardManager* m = nullptr;
};

inline std::string Str(const QelUnicodeString& s) { return s.ConvertToChar(); }

#endif  // PYXIDCARDMODEL_TESTS_SUPPORT_MANAGERFIXTURE_H_
