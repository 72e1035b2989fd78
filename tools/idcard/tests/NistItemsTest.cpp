// The validation property items of the shared NIST AP242 exports: check
// says the same from run to run, and every row that does not pass is one
// this table lists, with what in the file it stands on: where the file
// contradicts itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ReadForTest.h"
#include "ToolRun.h"
#include "judge/check/CheckEmbedded.h"
#include "judge/policy/Policy.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// One row that check is expected to fail. The file, element and item together are the key that
// Listed matches exactly; evidence takes no part in the matching and records why the failure is
// accepted.
struct Unpassed {
  const char* file;
  const char* element;  // as the row names it; "" for the part's rows
  const char* item;
  const char* evidence;
};

// These names are used twice: as the test parameters, where they complete the path under nist-pmi,
// and as the file key of the table. A name must therefore be the exact file name.
constexpr char k02[] = "nist_ctc_02_asme1_ap242-e2.stp";
constexpr char k04[] = "nist_ctc_04_asme1_ap242-e1.stp";
constexpr char k06[] = "nist_ftc_06_asme1_ap242-e1.stp";
// This file has no entry in kUnpassed; its accepted rows are recognised by ListedByKind instead.
constexpr char k08[] = "nist_ftc_08_asme1_ap242-e1.stp";

// ftc 06's affected areas a few per mille below the exact area of the
// faces the callout's aspects identify, once per association: the figure of
// those faces faceted, which no other set or count of its faces gives.
constexpr char k16Gon[] =
    "its faces are cylinders; its figure is their exact area times "
    "sin(pi/16)/(pi/16), to 4 digits, as of each faceted as a 16-gon "
    "(6.41e-3 below)";
constexpr char kSpheres[] =
    "its faces are spheres; its figure is 1.3e-2 below their exact area, "
    "a faceted figure";
constexpr char kCones[] =
    "its faces are cones; its figure is 3.8e-3 below their exact area, a "
    "faceted figure";
// The shortfall is (8571.22 - 8541.15) / 8571.22 = 30.07 / 8571.22, about 3.5e-3.
constexpr char kComposite[] =
    "its 4 aspects are each associated with it twice, once per tolerance "
    "of the composite pair, and their faces counted so are 8571.22 mm2; "
    "its 8541.15 is 3.5e-3 below, a faceted figure of its 2 cones and 2 "
    "cylinders";
constexpr char kCircledPlane[] =
    "its faces are planes bounded by circles; its figure is 4e-3 to 6e-3 "
    "below their exact area, a faceted figure";
constexpr char kFeatureCallouts[] =
    "its draughting model item associations name the feature's own callout "
    "and those of the tolerances set on it";

// The table is held to in both directions: a failing row without an entry breaks the test, and so
// does an entry whose row no longer fails. The element text includes the record's number in the
// file, so a renumbered export needs its entries updated.
const Unpassed kUnpassed[] = {
    {k02, "", "number of datums",
     "the file holds 10 DATUM records, #125 to #134; it says 6"},
    {k02, "", "number of semantic pmi elements",
     "its own counts add up to 44 (7 sizes, 22 tolerances, 6 datum "
     "features, 9 datum targets), 48 with its 10 datums; it says 46"},
    {k02, "#1198 DRAUGHTING_CALLOUT", "affected area",
     "the face it presents is the shell whose independent surface area the "
     "file's own geometric property gives as 5674.50 mm2; it says 5656.87"},
    {k04, "#18302 DATUM_FEATURE", "number of PMI presentation elements",
     kFeatureCallouts},
    {k04, "#18341 DATUM_FEATURE", "number of PMI presentation elements",
     kFeatureCallouts},
    {k04, "#18382 DATUM_FEATURE", "number of PMI presentation elements",
     kFeatureCallouts},
    {k06, "", "number of annotations",
     "the file holds 64 callouts and no occurrence outside one; it says 68"},
    {k06, "#554 DRAUGHTING_CALLOUT", "tessellated curve centre point",
     "a centre of tessellated curves the callout does not hold: its one "
     "occurrence's set #525 holds 14 triangulated surface sets and no "
     "curve set, and the file gives it no tessellated curve length"},
    {k06, "#3991 DRAUGHTING_CALLOUT", "tessellated curve centre point",
     "as for #554: its set #3038 holds 476 triangulated surface sets and "
     "no curve set"},
    {k06, "#1657 DRAUGHTING_CALLOUT", "number of segments",
     "its tessellated curve length, which the file gives and the tool "
     "finds alike, is that of 5 segments; it says 4"},
    {k06, "#250 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#436 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#508 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#554 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#856 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#898 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#2011 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#2059 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#2271 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#2317 DRAUGHTING_CALLOUT", "affected area", k16Gon},
    {k06, "#356 DRAUGHTING_CALLOUT", "affected area", kSpheres},
    {k06, "#704 DRAUGHTING_CALLOUT", "affected area", kSpheres},
    {k06, "#1429 DRAUGHTING_CALLOUT", "affected area", kSpheres},
    {k06, "#955 DRAUGHTING_CALLOUT", "affected area", kCones},
    {k06, "#2091 DRAUGHTING_CALLOUT", "affected area", kCones},
    {k06, "#2124 DRAUGHTING_CALLOUT", "affected area", kCones},
    {k06, "#1035 DRAUGHTING_CALLOUT", "affected area", kComposite},
    {k06, "#1115 DRAUGHTING_CALLOUT", "affected area", kComposite},
    {k06, "#1481 DRAUGHTING_CALLOUT", "affected area",
     "its faces are cylinders, tori and spheres; its figure is 6.0e-3 "
     "below their exact area, a faceted figure"},
    {k06, "#1533 DRAUGHTING_CALLOUT", "affected area", kCircledPlane},
    {k06, "#2965 DRAUGHTING_CALLOUT", "affected area", kCircledPlane},
    {k06, "#3014 DRAUGHTING_CALLOUT", "affected area", kCircledPlane},
};

// Rows too many to list one by one: ftc 08's datum features, each
// associated with its own callout and those of the tolerances set on it.
bool ListedByKind(const std::string& file, const ValidationRow& row) {
  // Matches on a part of the element's text, so the record number does not matter. It accepts
  // however many such rows there are, even none, since the check that listed rows still fail goes
  // through kUnpassed alone.
  return file == k08 && row.item == "number of PMI presentation elements" &&
         row.element.find("DATUM_FEATURE") != std::string::npos;
}

// Returns the address of the first matching entry in kUnpassed itself, or null. The caller
// compares that address to tell entries apart, so a second entry with the same key would never be
// found and would be reported as no longer failing.
const Unpassed* Listed(const std::string& file, const std::string& part,
                       const ValidationRow& row) {
  for (const Unpassed& u : kUnpassed) {
    // The part's own rows carry its root name, which is known only once the file is read, so the
    // table leaves the element empty and the name is put in here.
    const std::string element = *u.element ? u.element : part;
    if (file == u.file && row.element == element && row.item == u.item)
      return &u;
  }
  return nullptr;
}

class NistItems : public ::testing::TestWithParam<const char*> {
 protected:
  // Skipping in SetUp keeps the test body from running, so a machine without the shared exports
  // reports skipped tests rather than failed ones.
  void SetUp() override {
    myPath = fs::path(PYX_SHARED_STEP_DIR) / "nist-pmi" / GetParam();
    if (!fs::is_regular_file(myPath))
      GTEST_SKIP() << "no shared NIST export at " << myPath;
  }
  fs::path myPath;
};

TEST_P(NistItems, CheckSaysTheSameFromRunToRun) {
  std::string first, second;
  // The exit status is not held to a fixed value, as these files have rows that fail; the second
  // run only has to return the same one.
  const int status = RunIdCard("check --json " + Quoted(myPath), first);
  EXPECT_EQ(RunIdCard("check --json " + Quoted(myPath), second), status);
  EXPECT_EQ(WithoutAudit(first), WithoutAudit(second));
}

TEST_P(NistItems, EveryRowThatDoesNotPassIsTheFilesOwnContradiction) {
  const StepPart part = ReadForTest(myPath);
  const Validation v = CheckEmbedded(part, Policy());
  for (const ValidationRow& row : v.rows) {
    // Rows that have not failed need no entry, and are not looked up.
    if (!row.Failed()) continue;
    EXPECT_TRUE(Listed(GetParam(), part.rootName, row) ||
                ListedByKind(GetParam(), row))
        << row.element << " " << row.item;
  }
  // A listed row of the file's own contradicting itself still fails.
  for (const Unpassed& u : kUnpassed) {
    // Both names are C strings, so one is made a std::string for the characters to be compared
    // rather than the pointers. For ftc 08 every entry is skipped here and the loop asserts
    // nothing.
    if (u.file != std::string(GetParam())) continue;
    // One failing row that leads back to this very entry is enough. The entry has to be taken by
    // reference in the loop: the address of a copy would never equal the one Listed returns.
    bool found = false;
    for (const ValidationRow& row : v.rows)
      found =
          found || (row.Failed() && Listed(u.file, part.rootName, row) == &u);
    EXPECT_TRUE(found) << u.element << " " << u.item << " no longer fails";
  }
}

// Both tests run once per file, eight in all. With no name generator given, the instances are
// numbered by position, from 0 for ctc 02 to 3 for ftc 08, so reordering the list changes what a
// test filter selects.
INSTANTIATE_TEST_SUITE_P(Exports, NistItems,
                         ::testing::Values(k02, k04, k06, k08));

}  // namespace

}  // namespace idcard
