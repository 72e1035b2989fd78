// Out-of-memory sweep: a build-file-find-report-delete scenario is run once
// to count its allocations, then once for each k with the k-th allocation
// failing. Every run must take its documented path (E_FAIL, no current
// element, a null element, std::bad_alloc only from GetInstance), keep every
// element it filed, write only complete reports when they succeed, and give
// back every block of memory.

#include <PyxIdCardModel/internal/QelMemoryWatch.h>
#include <PyxIdCardModel/manager/PyxIdCardManager.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "support/ReportText.h"
#include "support/ScratchFolder.h"

namespace {

constexpr int kElements = 6;

// Names longer than the strings' inline storage, so that they take memory.
std::string LongText(const char* what, int i) {
  return std::string(what) + "-with-a-name-long-enough-to-need-memory-" +
         std::to_string(i);
}

struct Outcome {
  std::vector<std::string> filed;  // UIDs filed with S_OK, in order
  unsigned long long allocations;  // made while the failure was armed
};

// The scenario. Its string arguments are made before the failure is armed
// and handed over by move, so that only the library allocates while armed.
Outcome RunScenario(PyxIdCardManager& card, long failAt) {
  std::vector<QelUnicodeString> uids, names, values, children;
  for (int i = 0; i < kElements; ++i) {
    uids.emplace_back(LongText("UID", i).c_str());
    names.emplace_back(LongText("Name", i).c_str());
    values.emplace_back(LongText("Value", i).c_str());
    children.emplace_back(LongText("Child", i).c_str());
  }
  QelUnicodeString rootName(LongText("Root", 0).c_str());
  QelUnicodeString rootUid(uids[0]);
  std::vector<QelUnicodeString> probes(uids);
  const std::string root = rootName.ConvertToChar();

  Outcome outcome;
  std::string elementLines;
  elementLines.reserve(4096);  // the test's own bookkeeping stays outside
  outcome.filed.reserve(kElements);
  const unsigned long long start = QelMemoryWatch::Allocations();
  QelMemoryWatch::FailAt(failAt);
  card.PutToRootName(std::move(rootName));
  card.PutToRootUID(std::move(rootUid));
  for (int i = 0; i < kElements; ++i) {
    if (card.Create_element() != S_OK) {
      double volume = 0;
      EXPECT_EQ(card.GetCurrentVolume(volume), E_FAIL) << "a current element";
      continue;
    }
    card.PutToCurrentUID(std::move(uids[i]));
    card.PutToCurrentName(std::move(names[i]));
    const bool paired =
        card.PutToCurrentValue("Name", std::move(values[i])) == S_OK;
    card.PutToCurrentChildrenList(std::move(children[i]));
    if (card.AddCurrentInElementList() != S_OK) continue;
    outcome.filed.push_back(LongText("UID", i));
    elementLines += "Element n\xB0" + std::to_string(outcome.filed.size()) +
                    ": UID:" + outcome.filed.back() + "\n" +
                    (paired ? "\tName:" + LongText("Value", i) + "\n" : "") +
                    "\n";
    PyxIdCardElement* found = nullptr;
    if (card.Find_element(std::move(probes[i]), found) != S_OK) {
      EXPECT_EQ(found, nullptr) << "a failed lookup hands out an element";
    }
  }
  const HRESULT idCard = card.CreateIdCard();
  QelMemoryWatch::Disarm();
  outcome.allocations = QelMemoryWatch::Allocations() - start;
  if (idCard == S_OK) {
    const std::string expected =
        ReportBanner("IdCard_" + root + ".txt") + "ROOT: " + root +
        ", UID: " + LongText("UID", 0) + " \n\n" + elementLines;
    EXPECT_EQ(ReadFileBytes("IdCard_" + root + ".txt"), AsReportFile(expected))
        << "a report that succeeded is incomplete";
  }
  return outcome;
}

// After the scenario, with memory back: every filed element is still there.
void ExpectNothingLost(PyxIdCardManager& card, const Outcome& outcome) {
  for (const std::string& uid : outcome.filed) {
    PyxIdCardElement* found = nullptr;
    EXPECT_EQ(card.Find_element(uid.c_str(), found), S_OK) << uid << " lost";
  }
}

TEST(OutOfMemory, GetInstanceLetsOnlyTheAllocationFailureThrough) {
  int owner = 0;
  const long long outstanding = QelMemoryWatch::Outstanding();
  QelMemoryWatch::FailAt(1);  // the table's storage
  EXPECT_THROW(PyxIdCardManager::GetInstance(&owner), std::bad_alloc);
  QelMemoryWatch::Disarm();
  EXPECT_EQ(QelMemoryWatch::Outstanding(), outstanding);
  // No instance was recorded: the next request makes a fresh one.
  PyxIdCardManager* card = PyxIdCardManager::GetInstance(&owner);
  QelUnicodeString name("x");
  card->GetRootName(name);
  EXPECT_STREQ(name.ConvertToChar(), "");
  PyxIdCardManager::DeleteInstance(&owner);
}

TEST(OutOfMemory, EveryAllocationOfTheScenarioMayFail) {
  ScratchFolder folder("out-of-memory");
  int owner = 0;
  const long long outstanding = QelMemoryWatch::Outstanding();

  PyxIdCardManager* card = PyxIdCardManager::GetInstance(&owner);
  const Outcome full = RunScenario(*card, 0);
  PyxIdCardManager::DeleteInstance(&owner);
  ASSERT_EQ(full.filed.size(), static_cast<std::size_t>(kElements));
  ASSERT_EQ(QelMemoryWatch::Outstanding(), outstanding);
  const long points = static_cast<long>(full.allocations);
  ASSERT_GT(points, 0);

  for (long k = 1; k <= points; ++k) {
    card = PyxIdCardManager::GetInstance(&owner);
    const Outcome outcome = RunScenario(*card, k);
    EXPECT_FALSE(QelMemoryWatch::Armed()) << "allocation " << k << " not made";
    ExpectNothingLost(*card, outcome);
    PyxIdCardManager::DeleteInstance(&owner);
    EXPECT_EQ(QelMemoryWatch::Outstanding(), outstanding)
        << "memory kept after failing allocation " << k;
  }
  RecordProperty("allocation_points", std::to_string(points));
  std::printf("%ld allocation points swept\n", points);
}

}  // namespace
