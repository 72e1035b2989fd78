// The rows for a CI server: --junit FILE and --csv FILE of check, compare
// and batch, validated against the JUnit schema CI servers accept (with
// xmllint) and parsed back (with pugixml and libcsv), case by case against
// the rows the tool judged.

#include <csv.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "JsonSyntax.h"
#include "StepRecords.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "judge/rows/RowMaker.h"
#include "print/AuditTrail.h"
#include "print/CiResults.h"
#include "print/ValidationPrinter.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

using Records = std::vector<std::vector<std::string>>;

// text as CSV records, by a strict RFC 4180 reader; false where it is not.
bool ParsedCsv(const std::string& text, Records& records) {
  struct Parse {
    Records& records;
    std::vector<std::string> record;
  } parse{records, {}};
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) return false;
  const auto field = [](void* data, std::size_t size, void* into) {
    static_cast<Parse*>(into)->record.emplace_back(static_cast<char*>(data),
                                                   size);
  };
  const auto end = [](int, void* into) {
    Parse& p = *static_cast<Parse*>(into);
    p.records.push_back(std::move(p.record));
    p.record.clear();
  };
  const bool parsed = csv_parse(&parser, text.data(), text.size(), field, end,
                                &parse) == text.size() &&
                      csv_fini(&parser, field, end, &parse) == 0;
  csv_free(&parser);
  return parsed;
}

// Whether xmllint finds file valid against the JUnit schema.
bool ValidJunit(const fs::path& file, std::string& said) {
  const fs::path log = file.string() + ".xmllint";
  const std::string command = std::string("'") + PYX_XMLLINT +
                              "' --noout --schema '" + PYX_JUNIT_XSD + "' '" +
                              file.string() + "' >'" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  said = ReadFileBytes(log.string());
  return status == 0;
}

// What a test case says of its row: "fail", "warning", "skipped" or "pass".
std::string CaseResult(const pugi::xml_node& test) {
  if (test.child("failure")) return "fail";
  if (test.child("error")) return "error";
  if (test.child("skipped")) return "skipped";
  const std::string out = test.child_value("system-out");
  return out.rfind("warning\n", 0) == 0 ? "warning" : "pass";
}

// A row's result as its test case gives it.
std::string ExpectedCase(const nlohmann::json& row) {
  if (row.contains("not_read") || row["result"] == "not checked")
    return "skipped";
  return row["result"];
}

// JUnit cases of the suites in file that neither fail nor err.
int PassingCases(const fs::path& file) {
  pugi::xml_document back;
  if (!back.load_file(file.c_str())) return -1;
  int passing = 0;
  for (const pugi::xml_node suite :
       back.child("testsuites").children("testsuite")) {
    for (const pugi::xml_node test : suite.children("testcase"))
      passing += test.child("failure") || test.child("error") ? 0 : 1;
  }
  return passing;
}

// CSV records of file after its header whose result is ok.
int PassingRecords(const fs::path& file) {
  Records records;
  if (!ParsedCsv(ReadFileBytes(file.string()), records)) return -1;
  int passing = 0;
  for (std::size_t i = 1; i < records.size(); ++i)
    passing += records[i].size() > 8 && records[i][8] == "ok" ? 1 : 0;
  return passing;
}

}  // namespace

// One validation with a row of every result, a name that needs quoting:
// each row is one case of its kind, and one CSV record of the table's
// cells.
TEST(CiResults, EachRowIsACaseOfItsResultAndARecordOfItsCells) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("ci-rows"));
  Validation v;
  v.expectedName = "file";
  v.actualName = "measured";
  v.centroidTolerance = 0.01;
  RowMaker rows(v, "Plate, \"the\" part", {"1"}, {"1"});
  rows.Relative(Property::Volume, ToleranceKind::Volume, 100.0, 100.0);
  rows.Relative(Property::Area, ToleranceKind::Area, 100.0, 101.0);
  rows.Add(Property::Read, side::Read(), side::Read{1, {}, {}, {}, false},
           std::nullopt, RowResult::Warning);
  rows.Add(Property::Centroid, side::Point(), side::Point(), 0.0,
           RowResult::NotChecked);
  RowMaker(v, "Bolt", {"2"}, {"2"})
      .Unread(false, true)
      .Relative(Property::Volume, ToleranceKind::Volume, 5.0, 5.0);
  const std::vector<std::string> results = {"pass", "fail", "warning",
                                            "skipped", "skipped"};

  pugi::xml_document document;
  AddJunitSuite(AddJunitRoot(document, "idcard"), "check plate.step", v,
                AuditTrail::Now({"check", "plate.step"}));
  const fs::path junit = scratch.Path() / "rows.xml";
  std::ofstream(junit) << JunitText(document);
  std::string said;
  EXPECT_TRUE(ValidJunit(junit, said)) << said;
  pugi::xml_document back;
  ASSERT_TRUE(back.load_file(junit.c_str()));
  const pugi::xml_node suite = back.child("testsuites").child("testsuite");
  EXPECT_EQ(suite.attribute("tests").as_int(), 5);
  EXPECT_EQ(suite.attribute("failures").as_int(), 1);
  EXPECT_EQ(suite.attribute("skipped").as_int(), 2);
  EXPECT_EQ(back.child("testsuites").attribute("tests").as_int(), 5);
  std::vector<std::string> cases;
  for (const pugi::xml_node test : suite.children("testcase"))
    cases.push_back(CaseResult(test));
  EXPECT_EQ(cases, results);
  EXPECT_STREQ(suite.child("testcase").attribute("name").value(),
               "Plate, \"the\" part volume");
  EXPECT_NE(std::string(suite
                            .find_child_by_attribute("testcase", "name",
                                                     "Plate, \"the\" part "
                                                     "area")
                            .child_value("failure"))
                .find("deviation: 1.000e-02"),
            std::string::npos);

  Records records;
  ASSERT_TRUE(ParsedCsv(CsvText(v), records)) << CsvText(v);
  ASSERT_EQ(records.size(), v.rows.size() + 2);
  std::vector<std::string> titles = ColumnTitles(v);
  titles.push_back("details");
  EXPECT_EQ(records[0], titles);
  for (std::size_t i = 0; i < v.rows.size(); ++i) {
    std::vector<std::string> cells = RowCells(v.rows[i]);
    cells.push_back("");
    EXPECT_EQ(records[i + 1], cells);
  }
  // The verdict last, as its result, its reason as its details.
  EXPECT_EQ(records.back(),
            (std::vector<std::string>{"verdict", "", "", "", "", "fail",
                                      "a row is out of tolerance"}));
}

// check and compare write both files beside their verdict: the JUnit one
// valid, a case per row of the --json output with the result it gives, the
// CSV one a record per row.
TEST(CiResults, CheckAndCompareWriteTheirRowsForACiServer) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("ci-tool"));
  const fs::path sound = scratch.Path() / "plate.step";
  const fs::path off = scratch.Path() / "plate-off.step";
  const fs::path styled = scratch.Path() / "styled.step";
  ASSERT_TRUE(WriteValidatedPlate(sound.string()));
  ASSERT_TRUE(WriteValidatedPlate(off.string(), 1.01));
  std::string number;
  std::ofstream(styled, std::ios::binary)
      << BrokenRecord(ReadFileBytes(PYX_SAMPLE_PART), "STYLED_ITEM", number);
  struct Case {
    std::string arguments;
    int exitCode;
    const char* result;  // the one a row must give
  };
  const Case cases[] = {
      {"check '" + sound.string() + "'", 0, "pass"},
      {"check '" + off.string() + "'", 1, "fail"},
      {"check '" + styled.string() + "'", 0, "warning"},
      {"compare '" + sound.string() + "' '" + off.string() + "'", 0, "pass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path junit = scratch.Path() / "rows.xml";
    const fs::path csv = scratch.Path() / "rows.csv";
    const fs::path json = scratch.Path() / "rows.json";
    std::string said;
    EXPECT_EQ(RunIdCard(c.arguments + " --json --junit '" + junit.string() +
                            "' --csv '" + csv.string() + "'",
                        said, "", json.string()),
              c.exitCode)
        << said;
    const nlohmann::json rows =
        ParsedJson(ReadFileBytes(json.string()))["rows"];
    ASSERT_TRUE(rows.is_array()) << said;
    EXPECT_TRUE(ValidJunit(junit, said)) << said;
    pugi::xml_document back;
    ASSERT_TRUE(back.load_file(junit.c_str()));
    std::vector<std::string> expected, given;
    bool found = false;
    for (const nlohmann::json& row : rows) {
      expected.push_back(row["element"].get<std::string>() + " " +
                         row["property"].get<std::string>() + ": " +
                         ExpectedCase(row));
      found = found || ExpectedCase(row) == c.result;
    }
    EXPECT_TRUE(found) << rows.dump(1);
    for (const pugi::xml_node test :
         back.child("testsuites").child("testsuite").children("testcase"))
      given.push_back(std::string(test.attribute("name").value()) + ": " +
                      CaseResult(test));
    EXPECT_EQ(given, expected);
    Records records;
    ASSERT_TRUE(ParsedCsv(ReadFileBytes(csv.string()), records));
    ASSERT_EQ(records.size(), rows.size() + 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(records[i + 1][0], rows[i]["element"]);
      EXPECT_EQ(records[i + 1][1], rows[i]["property"]);
    }
    EXPECT_EQ(records.back()[0], "verdict");
  }
}

// A file that cannot be written is an error, and leaves nothing.
TEST(CiResults, AFileThatCannotBeWrittenIsAnError) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("ci-unwritable"));
  const fs::path plate = scratch.Path() / "plate.step";
  ASSERT_TRUE(WriteValidatedPlate(plate.string()));
  const fs::path blocker = scratch.Path() / "a-file";
  std::ofstream(blocker) << "not a folder\n";
  for (const char* option : {"--junit", "--csv"}) {
    SCOPED_TRACE(option);
    const fs::path target = blocker / "rows.out";
    std::string said;
    EXPECT_EQ(RunIdCard("check '" + plate.string() + "' " + option + " '" +
                            target.string() + "'",
                        said),
              2)
        << said;
    EXPECT_EQ(said.rfind("idcard: ", 0), 0U) << said;
    EXPECT_FALSE(fs::exists(target));
  }
}

// A batch gathers a suite per job, named by its row, one in error for a
// job that gave no verdict; and every job's rows after its row in one CSV.
TEST(CiResults, ABatchGathersASuitePerJob) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("ci-batch"));
  ASSERT_TRUE(WriteValidatedPlate((scratch.Path() / "plate.step").string()));
  ASSERT_TRUE(
      WriteValidatedPlate((scratch.Path() / "off.step").string(), 1.01));
  std::ofstream(scratch.Path() / "manifest.csv")
      << "file\nplate.step\noff.step\nmissing.step\n";
  const fs::path junit = scratch.Path() / "ci" / "batch.xml";
  const fs::path csv = scratch.Path() / "ci" / "batch.csv";
  fs::create_directory(scratch.Path() / "ci");
  std::string said;
  EXPECT_EQ(RunIdCard("batch manifest.csv --out out --jobs 2 --junit '" +
                          junit.string() + "' --csv '" + csv.string() + "'",
                      said),
            2)
      << said;
  EXPECT_TRUE(ValidJunit(junit, said)) << said;
  pugi::xml_document back;
  ASSERT_TRUE(back.load_file(junit.c_str()));
  struct Suite {
    std::string name;
    int tests, failures, errors;
    bool operator==(const Suite& o) const {
      return name == o.name && tests == o.tests && failures == o.failures &&
             errors == o.errors;
    }
  };
  std::vector<Suite> suites;
  for (const pugi::xml_node s :
       back.child("testsuites").children("testsuite")) {
    suites.push_back(
        {s.attribute("name").value(), s.attribute("tests").as_int(),
         s.attribute("failures").as_int(), s.attribute("errors").as_int()});
  }
  const int rows = suites.empty() ? 0 : suites[0].tests;
  EXPECT_GT(rows, 0);
  // off.step's area is off on the plate's row and on its solid's.
  const std::vector<Suite> expected = {{"row 1: check plate.step", rows, 0, 0},
                                       {"row 2: check off.step", rows, 2, 0},
                                       {"row 3: check missing.step", 1, 0, 1}};
  EXPECT_TRUE(suites == expected) << ReadFileBytes(junit.string());
  EXPECT_EQ(back.child("testsuites").attribute("tests").as_int(), 2 * rows + 1);
  EXPECT_EQ(back.child("testsuites").attribute("errors").as_int(), 1);

  Records records;
  ASSERT_TRUE(ParsedCsv(ReadFileBytes(csv.string()), records));
  // Each job's rows and its verdict, the error's line, the header.
  ASSERT_EQ(records.size(), static_cast<std::size_t>(2 * (rows + 1) + 2));
  EXPECT_EQ(records[0][0], "row");
  for (std::size_t i = 1; i < records.size(); ++i)
    EXPECT_EQ(records[i].size(), records[0].size());
  EXPECT_EQ(records[1][0], "1");
  EXPECT_EQ(records.back()[0], "3");
  EXPECT_EQ(records.back()[8], "error");
}

// A stamp row runs with the batch's rows for a CI server as without them:
// the check of what it wrote is its suite, and its CSV records, each row
// passing.
TEST(CiResults, ABatchOfStampRowsGivesTheChecksOfWhatTheyWrote) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("ci-stamp"));
  fs::copy_file(PYX_SAMPLE_PART, scratch.Path() / "bracket.step");
  std::ofstream(scratch.Path() / "stamp.csv")
      << "in,out\nbracket.step,stamped.step\n";
  const struct {
    const char* option;
    const char* file;
    int (*passing)(const fs::path&);
  } cases[] = {{"--junit", "ci.xml", PassingCases},
               {"--csv", "ci.csv", PassingRecords}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const fs::path out = scratch.Path() / (std::string("out") + c.option);
    const fs::path file = scratch.Path() / c.file;
    std::string said;
    EXPECT_EQ(RunIdCard("batch stamp.csv --jobs 1 --out " + Quoted(out) + " " +
                            c.option + " " + Quoted(file),
                        said, "cd " + Quoted(scratch.Path()) + " &&"),
              0)
        << said;
    const nlohmann::json report =
        ParsedJson(ReadFileBytes((out / "jobs" / "1.json").string()));
    ASSERT_TRUE(report["rows"].is_array()) << said;
    EXPECT_GT(report["rows"].size(), 0U);
    EXPECT_EQ(c.passing(file), static_cast<int>(report["rows"].size()))
        << ReadFileBytes(file.string());
  }
}

}  // namespace idcard
