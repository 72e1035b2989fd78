// Semantic PMI: what the reader reads of a file's dimensions, tolerances and
// datums, how the card lists them on the faces they apply to and keeps them
// when read back, and how compare matches them between two files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "HolePlate.h"
#include "PmiPart.h"
#include "ReadForTest.h"
#include "ToolRun.h"
#include "judge/compare/CompareParts.h"
#include "part/CardFormat.h"
#include "print/CardPairs.h"
#include "read/card/IdCardFile.h"
#include "run/PartReading.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The UID of the part's face whose centroid is at point.
std::string FaceAt(const StepPart& part, const std::array<double, 3>& point) {
  // The first face within 1e-6 of the point is returned. Its centroid need not lie on the face: a
  // hole wall's lies on the hole's axis.
  for (const MeasuredElement& e : part.elements) {
    if (e.kind == ElemFace &&
        std::hypot(e.centroid[0] - point[0], e.centroid[1] - point[1],
                   e.centroid[2] - point[2]) < 1e-6)
      return e.uid;
  }
  // ADD_FAILURE marks the test failed but lets it run on, so the caller still gets a string, the
  // empty one below, and its own comparison then usually fails as well.
  ADD_FAILURE() << "no face at " << point[0] << " " << point[1] << " "
                << point[2];
  return "";
}

// The PMI lines the card gives the element of this UID.
std::set<std::string> CardPmi(const StepPart& part, const std::string& uid) {
  // A set drops the order and any repeat of the lines, so callers compare which lines an element
  // has, not how they are arranged. An unknown UID gives an empty set, the same as a face without
  // PMI.
  std::set<std::string> lines;
  for (const MeasuredElement& e : part.elements) {
    if (e.uid != uid) continue;
    for (const auto& [key, value] : CardPairsOf(part, e)) {
      if (key.rfind(card::kPmiPrefix, 0) == 0) lines.insert(value);
    }
  }
  return lines;
}

// Looks up one pair of the first element, which these tests take to be the part itself. The part
// must have at least one element, as front() needs one. A key that is absent gives "", so an
// expected "2" fails rather than passes by accident.
std::string PairValue(const StepPart& part, const std::string& key) {
  for (const auto& [k, value] : CardPairsOf(part, part.elements.front())) {
    if (k == key) return value;
  }
  return "";
}

// Centroids of the plate's faces, as FaceAt needs them. A hole wall's is on its axis at half the 8
// mm height, so z = 4.
constexpr std::array<double, 3> kHole1 = {30, 30, 4};
constexpr std::array<double, 3> kHole2 = {70, 30, 4};
// The two equal holes lie at x = 30 and x = 70, evenly about x = 50, so cutting them leaves the
// centroid of the top and bottom faces at (50, 30).
constexpr std::array<double, 3> kTop = {50, 30, 8};
constexpr std::array<double, 3> kBottom = {50, 30, 0};
constexpr std::array<double, 3> kSideA = {0, 30, 4};
// The side opposite datum B. No PMI is put on it, so it serves to show that a plain face lists
// nothing.
constexpr std::array<double, 3> kSideB = {100, 30, 4};

// Open CASCADE's writer gives a plus/minus tolerance's lower bound
// unsigned: the card says the bounds as the file writes them.
const char kSize[] = "DIMENSIONAL_SIZE diameter 12.7 +0.05/+0.05 mm";
// The 40 is the distance between the hole axes, 70 - 30.
const char kLocation[] = "DIMENSIONAL_LOCATION linear distance 40 +0.1/+0.1 mm";
const char kPosition[] = "POSITION_TOLERANCE 0.1 mm diametral zone, datums A B";

// Gives each test a scratch folder and a way to write plate variants into it.
class PmiPlate : public ::testing::Test {
 protected:
  PmiPlate() : scratch(ScratchFolder::ForThisTest("pmi")) {}

  // Writing the same name again replaces the file, so a test that loops must read a plate before
  // writing the next one under that name.
  fs::path Write(const char* name, PmiVariant variant) {
    const fs::path path = scratch.Path() / name;
    written = WritePmiPlate(path.string(), variant);
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and cannot be
    // used in a function that returns a path.
    EXPECT_TRUE(written.ok);
    return path;
  }

  ScratchFolder scratch;
  // What the latest Write put into its file; a second Write overwrites it.
  PmiWritten written;
};

// Takes the writer's own tally as the expected figures, so the reader is measured against what was
// put in: 2 sizes, 1 location, 2 tolerances and 2 datums.
TEST_F(PmiPlate, ThePartCountsWhatTheFileCarriesByKind) {
  const StepPart part = ReadForTest(Write("plate.step", PmiVariant::Full));
  EXPECT_EQ(part.pmi.Count(PmiCategory::DimensionalSize),
            written.dimensionalSizes);
  EXPECT_EQ(part.pmi.Count(PmiCategory::DimensionalLocation),
            written.dimensionalLocations);
  EXPECT_EQ(part.pmi.Count(PmiCategory::GeometricTolerance),
            written.geometricTolerances);
  EXPECT_EQ(part.pmi.Count(PmiCategory::Datum), written.datums);
  // The total, 2 + 1 + 2 + 2 = 7, also catches an element read under a category not counted above.
  EXPECT_EQ(static_cast<int>(part.pmi.elements.size()), written.Semantic());
  // The card's part gives the same counts.
  EXPECT_EQ(PairValue(part, "PMI dimensional sizes"), "2");
  EXPECT_EQ(PairValue(part, "PMI dimensional locations"), "1");
  EXPECT_EQ(PairValue(part, "PMI geometric tolerances"), "2");
  EXPECT_EQ(PairValue(part, "PMI datum features"), "2");

  // A plate without PMI carries none, and its card says nothing of it.
  const fs::path bare = scratch.Path() / "bare.step";
  ASSERT_TRUE(WriteHolePlate(bare.string(), 20.0));
  const StepPart plain = ReadForTest(bare);
  EXPECT_FALSE(plain.pmi.Any());
  for (const MeasuredElement& e : plain.elements) {
    for (const auto& [key, value] : CardPairsOf(plain, e))
      EXPECT_EQ(key.find("PMI"), std::string::npos) << e.uid << " " << key;
  }
}

TEST_F(PmiPlate, EachFaceListsThePmiThatAppliesToIt) {
  const StepPart part = ReadForTest(Write("plate.step", PmiVariant::Full));
  // The location is expected on both walls it joins, but the position tolerance on hole 1 alone: a
  // face that is merely its datum lists its own DATUM_FEATURE and not the tolerance that refers to
  // it. The lines are compared as whole sets, so an extra line fails as a lost one does.
  const struct {
    const char* face;
    std::array<double, 3> at;
    std::set<std::string> lines;
  } cases[] = {
      {"hole 1", kHole1, {kSize, kLocation, kPosition}},
      {"hole 2", kHole2, {kSize, kLocation}},
      {"top", kTop, {"FLATNESS_TOLERANCE 0.05 mm"}},
      {"bottom", kBottom, {"DATUM_FEATURE A"}},
      {"side x = 0", kSideA, {"DATUM_FEATURE B"}},
      {"side x = 100", kSideB, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    EXPECT_EQ(CardPmi(part, FaceAt(part, c.at)), c.lines);
  }
}

TEST_F(PmiPlate, ACardReadBackKeepsEveryElementOnItsFaces) {
  const fs::path path = Write("plate.step", PmiVariant::Full);
  std::string said;
  ASSERT_EQ(RunIdCard("'" + path.string() + "'", said), 0) << said;
  StepPart fromCard;
  std::string error;
  // The card is named after the part, "PMI plate", and not after plate.step.
  ASSERT_TRUE(ReadIdCardFile((scratch.Path() / "IdCard_PMI plate.txt").string(),
                             fromCard, error))
      << error;
  const StepPart read = ReadForTest(path);
  // An assertion, because the loop below indexes both lists by the same i. Elements are matched by
  // position, so the card has to keep their order too.
  ASSERT_EQ(fromCard.pmi.elements.size(), read.pmi.elements.size());
  for (std::size_t i = 0; i < read.pmi.elements.size(); ++i) {
    const PmiElement& a = read.pmi.elements[i];
    const PmiElement& b = fromCard.pmi.elements[i];
    SCOPED_TRACE(a.id);
    EXPECT_EQ(b.id, a.id);
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.uids, a.uids);
  }
}

// The element labels of the failing rows, in the table's order.
std::vector<std::string> Failing(const Validation& v) {
  // Repeats are kept: a moved tolerance gives two failing rows of the same name, and the expected
  // lists name it twice.
  std::vector<std::string> failing;
  for (const ValidationRow& row : v.rows) {
    if (row.Failed()) failing.push_back(row.element);
  }
  return failing;
}

// One element name can have two rows, one lost and one gained, so the name alone does not settle
// which is meant. With missing true the row has nothing on the actual side, which is a lost
// element; with false it has something there. The pointer is into v.rows and holds only while v
// lives unchanged.
const ValidationRow* RowOf(const Validation& v, const std::string& element,
                           bool missing) {
  for (const ValidationRow& row : v.rows) {
    if (row.element == element &&
        std::holds_alternative<side::None>(row.actual) == missing)
      return &row;
  }
  return nullptr;
}

TEST_F(PmiPlate, CompareNamesExactlyTheElementLostOrChanged) {
  // PMI-2 is hole 2's size, PMI-4 the position tolerance and PMI-5 the flatness tolerance. A
  // changed value keeps its element matched and fails one row. LargerHole2 alters the stated size
  // from 12.7 to 13 but not the hole, so no geometric row may fail with it. A moved tolerance
  // leaves the count at 2, so the count row passes while both element rows fail.
  const struct {
    const char* what;
    PmiVariant before;
    PmiVariant after;
    bool afterAsCard;
    std::vector<std::string> failing;
  } cases[] = {
      {"two writes of the same PMI",
       PmiVariant::Full,
       PmiVariant::Full,
       false,
       {}},
      {"the same PMI, faces numbered otherwise",
       PmiVariant::Full,
       PmiVariant::RenumberedFaces,
       false,
       {}},
      {"the same PMI, after an ID card",
       PmiVariant::Full,
       PmiVariant::Full,
       true,
       {}},
      {"a tolerance lost",
       PmiVariant::Full,
       PmiVariant::NoFlatness,
       false,
       {"PMI geometric tolerances", "PMI-5 FLATNESS_TOLERANCE"}},
      {"a tolerance lost, after an ID card",
       PmiVariant::Full,
       PmiVariant::NoFlatness,
       true,
       {"PMI geometric tolerances", "PMI-5 FLATNESS_TOLERANCE"}},
      // More in after fails the element alone, not the count.
      {"a tolerance gained",
       PmiVariant::NoFlatness,
       PmiVariant::Full,
       false,
       {"PMI-5 FLATNESS_TOLERANCE"}},
      {"a tolerance widened",
       PmiVariant::Full,
       PmiVariant::WiderPosition,
       false,
       {"PMI-4 POSITION_TOLERANCE"}},
      {"a size changed",
       PmiVariant::Full,
       PmiVariant::LargerHole2,
       false,
       {"PMI-2 DIMENSIONAL_SIZE"}},
      // On another face it is before's lost and after's gained.
      {"a tolerance moved",
       PmiVariant::Full,
       PmiVariant::FlatnessBelow,
       false,
       {"PMI-5 FLATNESS_TOLERANCE", "PMI-5 FLATNESS_TOLERANCE"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both file names are reused by each case, so before is read into memory here and does not
    // depend on the files later.
    const StepPart before = ReadForTest(Write("before.step", c.before));
    fs::path afterPath = Write("after.step", c.after);
    if (c.afterAsCard) {
      std::string said;
      ASSERT_EQ(RunIdCard("'" + afterPath.string() + "'", said), 0) << said;
      // The card takes the place of the STEP file as the after side; ReadForTest is given either
      // kind.
      afterPath = scratch.Path() / "IdCard_PMI plate.txt";
    }
    const StepPart after = ReadForTest(afterPath);
    const Validation v = CompareParts(before, after, Policy());
    EXPECT_EQ(Failing(v), c.failing);
    // Every element has its row.
    const auto pmiRows = std::count_if(
        v.rows.begin(), v.rows.end(), [](const ValidationRow& row) {
          // The hyphen in "PMI-" leaves out the count rows, such as "PMI geometric tolerances",
          // and keeps the element rows.
          return row.property == Property::Pmi &&
                 row.element.rfind("PMI-", 0) == 0;
        });
    // At least, not exactly: a gained element adds a row of its own. From NoFlatness to Full,
    // before has 6 elements and the gained flatness tolerance makes a seventh row.
    EXPECT_GE(pmiRows, static_cast<long>(before.pmi.elements.size()));
  }
}

TEST_F(PmiPlate, ALostElementsRowNamesTheFacesItAppliedTo) {
  const StepPart before = ReadForTest(Write("before.step", PmiVariant::Full));
  const StepPart after =
      ReadForTest(Write("after.step", PmiVariant::FlatnessBelow));
  const Validation v = CompareParts(before, after, Policy());
  // The lost and the gained row share this name, and the last argument picks between them.
  const ValidationRow* lost = RowOf(v, "PMI-5 FLATNESS_TOLERANCE", true);
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->expectedUids, std::vector<std::string>{FaceAt(before, kTop)});
  EXPECT_TRUE(lost->actualUids.empty());
  EXPECT_EQ(std::get<side::Text>(lost->expected).text,
            "0.05 mm on " + FaceAt(before, kTop));
  const ValidationRow* gained = RowOf(v, "PMI-5 FLATNESS_TOLERANCE", false);
  ASSERT_NE(gained, nullptr);
  EXPECT_TRUE(gained->expectedUids.empty());
  // The UID is looked up in after, since each side of a row names faces of its own part.
  EXPECT_EQ(gained->actualUids,
            std::vector<std::string>{FaceAt(after, kBottom)});
  // A matched element's row names its faces on both sides, so that the
  // report selects them.
  const auto kept =
      std::find_if(v.rows.begin(), v.rows.end(), [](const ValidationRow& r) {
        return r.element == "PMI-4 POSITION_TOLERANCE";
      });
  // Must stop the test here, as kept is dereferenced below.
  ASSERT_NE(kept, v.rows.end());
  EXPECT_EQ(kept->result, RowResult::Pass);
  EXPECT_EQ(kept->expectedUids,
            std::vector<std::string>{FaceAt(before, kHole1)});
  EXPECT_EQ(kept->actualUids, std::vector<std::string>{FaceAt(after, kHole1)});
}

TEST_F(PmiPlate, TheReportsRowSelectsTheFacesOfTheLostElement) {
  const fs::path before = Write("before.step", PmiVariant::Full);
  const fs::path after = Write("after.step", PmiVariant::NoFlatness);
  const fs::path page = scratch.Path() / "report.html";
  std::string said;
  // The compare is expected to exit with 1, because a tolerance was lost.
  EXPECT_EQ(RunIdCard("compare '" + before.string() + "' '" + after.string() +
                          "' --html '" + page.string() + "'",
                      said),
            1)
      << said;
  const std::string html = ReadFileBytes(page.string());
  const std::string top = FaceAt(ReadForTest(before), kTop);
  // Matches the lost element's cells and then its uids within one JSON object, as [^}]* cannot run
  // past the object's end. The uids are a pair of lists: before's holds the top face, and after's
  // is empty.
  const std::regex row(
      "\"cells\":\\[\"PMI-5 FLATNESS_TOLERANCE\"[^\\]]*\\][^}]*"
      "\"uids\":\\[\\[\"" +
      top + "\"\\],\\[\\]\\]");
  EXPECT_TRUE(std::regex_search(html, row));
}

// A batch counts the PMI rows as any other: a compare that lost a
// tolerance fails on its two rows, and one of the same PMI passes.
TEST_F(PmiPlate, ABatchCountsThePmiRowsAsAnyOther) {
  Write("before.step", PmiVariant::Full);
  Write("after.step", PmiVariant::NoFlatness);
  // The stream is a temporary, closed at the end of this statement, so the manifest is complete on
  // disk before the batch reads it. Its second job compares before.step with itself.
  std::ofstream(scratch.Path() / "manifest.csv")
      << "before,after\nbefore.step,after.step\nbefore.step,before.step\n";
  std::string said;
  ASSERT_EQ(RunIdCard("batch manifest.csv --out results --jobs 1", said), 1)
      << said;
  std::ifstream results(scratch.Path() / "results" / "results.jsonl");
  // Keyed by the job's row number, so the order of lines in the results file does not matter.
  std::map<int, nlohmann::json> byRow;
  for (std::string line; std::getline(results, line);) {
    const nlohmann::json job = nlohmann::json::parse(line);
    byRow[job.at("row").get<int>()] = job;
  }
  // Checked first, because operator[] on the map would insert a null job for a row that is not
  // there.
  ASSERT_EQ(byRow.size(), 2U);
  EXPECT_EQ(byRow[1].at("verdict"), "fail");
  EXPECT_EQ(byRow[1].at("failed"),
            nlohmann::json({"PMI geometric tolerances pmi",
                            "PMI-5 FLATNESS_TOLERANCE pmi"}));
  EXPECT_EQ(byRow[2].at("verdict"), "pass");
  // A lost element still has its row, so both jobs have equally many: six matched and one lost
  // against seven matched.
  EXPECT_EQ(byRow[2].at("rows"), byRow[1].at("rows"));
}

// Where reading a file's PMI faults, the file is read again without
// it: its measures are compared whole, and its PMI is one row not read,
// never a pass nor a list of elements lost.
TEST_F(PmiPlate, APmiTheReaderFaultsOnIsReadAgainWithoutItAndNotRead) {
  // Both files hold the same plate, so whatever fails below comes from the fault that the variable
  // brings about in reading after.step.
  const fs::path before = Write("before.step", PmiVariant::Full);
  const fs::path after = Write("after.step", PmiVariant::Full);
  std::string said;
  EXPECT_EQ(
      RunIdCard("compare '" + before.string() + "' '" + after.string() + "'",
                said, "PYX_IDCARD_TEST_PMI_FAULT=after.step"),
      1)
      << said;
  EXPECT_NE(said.find("after.step: handled a fault in reading its semantic "
                      "PMI from the file's records"),
            std::string::npos)
      << said;
  // The 7 is the number of elements read from before; the after side says "not read" where a count
  // would stand.
  EXPECT_TRUE(std::regex_search(
      said, std::regex("\nPMI +pmi +7 +not read +- +not read\n")))
      << said;
  // No element row may appear, or the seven elements of before would look lost.
  EXPECT_EQ(said.find("PMI-"), std::string::npos) << said;
  EXPECT_NE(said.find("verdict: fail \u2014 1 of 8 rows not read"),
            std::string::npos)
      << said;
  // Its card says so, and compares alike.
  ASSERT_EQ(RunIdCard("'" + after.string() + "'", said,
                      "PYX_IDCARD_TEST_PMI_FAULT=after.step"),
            0)
      << said;
  // The card is read here instead of after.step, so the fault has to be carried by what the card
  // says.
  const StepPart card = ReadForTest(scratch.Path() / "IdCard_PMI plate.txt");
  EXPECT_FALSE(card.pmiFault.empty());
  const Validation v = CompareParts(ReadForTest(before), card, Policy());
  EXPECT_EQ(Failing(v), std::vector<std::string>{"PMI"});
  // The same single row is counted by both checks: a row that was not read also answers true to
  // Failed().
  EXPECT_EQ(v.NotReadCount(), 1);
}

// The shared AP203 file presents its PMI without semantics: it compares by
// its annotations and views, and one that lost an annotation fails.
TEST(PmiPresentation, AnAp203FileComparesByItsAnnotationsAndViews) {
  const fs::path nist =
      fs::path(PYX_SHARED_STEP_DIR) / "nist_ctc_01_asme1_ap203.stp";
  // The shared file may be absent on a machine; the test is then skipped instead of failed.
  if (!fs::exists(nist)) GTEST_SKIP() << nist << " is not here";
  ScratchFolder scratch(ScratchFolder::ForThisTest("pmi-ap203"));
  const StepPart part = ReadForTest(nist);
  EXPECT_EQ(part.pmi.annotations, 21);
  EXPECT_EQ(part.pmi.views, 1);
  // No semantic elements, so the comparisons below rest on the counts of annotations and views.
  EXPECT_TRUE(part.pmi.elements.empty());
  const Validation same = CompareParts(part, part, Policy());
  EXPECT_TRUE(Failing(same).empty());
  // A copy that differs in one figure, 20 annotations instead of 21, so exactly one row may fail.
  StepPart fewer = part;
  fewer.pmi.annotations = 20;
  EXPECT_EQ(Failing(CompareParts(part, fewer, Policy())),
            std::vector<std::string>{"PMI annotations"});
}

}  // namespace

}  // namespace idcard
