// One verdict, said alike everywhere: for each kind of result under each
// rule, check's and compare's exit status, text verdict line, JSON, JUnit
// and CSV, and a batch's record of the same job, all give the one the
// rows and the rules decide.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "GeneratedParts.h"
#include "JsonSyntax.h"
#include "StepRecords.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "batch/JobResult.h"
#include "batch/ResultsFile.h"
#include "support/ScratchFolder.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The parts of the table, written in the current folder from the tests'
// own generated parts.
void WriteParts() {
  ASSERT_TRUE(WriteValidatedPlate("pass.step"));
  // The area off by 1.5e-3: over its warning level, under its failure's.
  ASSERT_TRUE(WriteValidatedPlate("warn.step", 1.0015));
  ASSERT_TRUE(WriteValidatedPlate("fail.step", 1.01));
  // A plate 0.02 mm longer: its volume and area 2e-4 off pass.step's.
  ASSERT_TRUE(WriteSinglePart(
      "longer.step", BRepPrimAPI_MakeBox(100.02, 60.0, 8.0).Shape(), "Plate"));
  // No validation property: no row at all, or quality rows alone.
  fs::copy_file(PYX_SAMPLE_PART, "bare.step");
  // No validation property, and a styling record broken: the read row,
  // a warning, is its only row.
  std::string number;
  WriteBytes("styled.step", BrokenRecord(ReadFileBytes(PYX_SAMPLE_PART),
                                         "STYLED_ITEM", number));
}

enum class Rule { Neither, Strict, RequireProperties };

const char* RuleOption(Rule rule) {
  switch (rule) {
    case Rule::Strict:
      return " --strict";
    case Rule::RequireProperties:
      return " --require-properties";
    case Rule::Neither:
      break;
  }
  return "";
}

struct RunCase {
  const char* command;  // check or compare
  const char* files;    // as the manifest's cells give them
  const char* options;  // the job's own, after the rule
  Rule rule;
  const char* verdict;
  int exitCode;
};

// What each channel of one run says: its exit status, the verdict line,
// the JSON's verdict, passed and reason, the JUnit suite and the CSV's
// last record.
struct Said {
  int exitCode = -1;
  std::string line;
  nlohmann::json json;
  pugi::xml_document junit;
  std::vector<std::string> csvVerdict;
};

std::string Arguments(const RunCase& run) {
  std::string files = run.files;
  for (char& c : files) c = c == ',' ? ' ' : c;
  return std::string(run.command) + " " + files + RuleOption(run.rule) +
         run.options;
}

std::string LastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The CSV's last record split at its commas (its cells hold none but the
// reason, which is last).
std::vector<std::string> LastRecord(const std::string& csv) {
  std::string line = LastLine(csv);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (int i = 0; i < 6; ++i) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  std::string reason = line.substr(start);
  if (reason.size() > 1 && reason.front() == '"')
    reason = reason.substr(1, reason.size() - 2);
  cells.push_back(reason);
  return cells;
}

Said RunAlone(const RunCase& run) {
  Said said;
  std::string text, log;
  said.exitCode = RunIdCard(Arguments(run), text);
  said.line = LastLine(text);
  EXPECT_EQ(RunIdCard(Arguments(run) + " --json --junit run.xml --csv run.csv",
                      log, "", "run.json"),
            said.exitCode)
      << log;
  said.json = ParsedJson(ReadFileBytes("run.json"));
  EXPECT_TRUE(said.junit.load_file("run.xml")) << log;
  said.csvVerdict = LastRecord(ReadFileBytes("run.csv"));
  return said;
}

// The batch's record of the run as its one job, and the batch's exit
// status.
JobResult RunInBatch(const RunCase& run, int& exitCode) {
  const std::string header =
      std::string(run.command) == "check" ? "file" : "before,after";
  WriteBytes("manifest.csv", header + "\n" + run.files + "\n");
  fs::remove_all("out");
  std::string said;
  exitCode = RunIdCard(
      std::string("batch manifest.csv --out out") + RuleOption(run.rule) +
          (*run.options ? std::string(" --") + run.options : std::string()),
      said);
  std::vector<JobResult> results;
  std::string error;
  EXPECT_TRUE(ResultsFile::ReadAll("out/results.jsonl", results, error))
      << error << said;
  return results.empty() ? JobResult() : results.front();
}

int Failures(const pugi::xml_document& junit) {
  return junit.child("testsuites").attribute("failures").as_int();
}

// The suite's case "verdict": what it holds ("failure", "skipped"), or
// empty where there is none.
std::string VerdictCase(const pugi::xml_document& junit) {
  const pugi::xml_node test =
      junit.child("testsuites")
          .child("testsuite")
          .find_child_by_attribute("testcase", "name", "verdict");
  return test ? test.first_child().name() : "";
}

}  // namespace

TEST(Verdict, EveryOutputOfARunSaysTheOneVerdict) {
  const ScratchFolder scratch(ScratchFolder::ForThisTest("verdict"));
  WriteParts();
  using R = Rule;
  const RunCase runs[] = {
      {"check", "pass.step", "", R::Neither, "pass", 0},
      {"check", "pass.step", "", R::Strict, "pass", 0},
      {"check", "pass.step", "", R::RequireProperties, "pass", 0},
      {"check", "warn.step", "", R::Neither, "pass with warnings", 0},
      {"check", "warn.step", "", R::Strict, "fail", 1},
      {"check", "warn.step", "", R::RequireProperties, "pass with warnings", 0},
      {"check", "fail.step", "", R::Neither, "fail", 1},
      {"check", "fail.step", "", R::Strict, "fail", 1},
      {"check", "fail.step", "", R::RequireProperties, "fail", 1},
      {"check", "bare.step", "", R::Neither, "unchecked", 0},
      {"check", "bare.step", "", R::Strict, "unchecked", 0},
      {"check", "bare.step", "", R::RequireProperties, "fail", 1},
      // Quality rows judged, and not one validation property.
      {"check", "bare.step", " --quality", R::Neither, "pass", 0},
      {"check", "bare.step", " --quality", R::Strict, "pass", 0},
      {"check", "bare.step", " --quality", R::RequireProperties, "fail", 1},
      // A read row that warned, and not one validation property.
      {"check", "styled.step", "", R::Neither, "pass with warnings", 0},
      {"check", "styled.step", "", R::Strict, "fail", 1},
      {"check", "styled.step", "", R::RequireProperties, "fail", 1},
      {"compare", "pass.step,pass.step", "", R::Neither, "pass", 0},
      {"compare", "pass.step,pass.step", "", R::Strict, "pass", 0},
      {"compare", "pass.step,longer.step", "", R::Neither, "pass with warnings",
       0},
      {"compare", "pass.step,longer.step", "", R::Strict, "fail", 1},
      {"compare", "bare.step,pass.step", "", R::Neither, "fail", 1},
      {"compare", "bare.step,pass.step", "", R::Strict, "fail", 1},
  };
  for (const RunCase& run : runs) {
    SCOPED_TRACE(Arguments(run));
    const Said said = RunAlone(run);
    const std::string verdict = run.verdict;
    const std::string reason = said.json.value("reason", "");
    EXPECT_EQ(said.exitCode, run.exitCode);
    EXPECT_EQ(said.line.rfind("verdict: " + verdict + " \u2014 ", 0), 0U)
        << said.line;
    EXPECT_EQ(said.json["verdict"], verdict);
    EXPECT_EQ(said.json["passed"], verdict.rfind("pass", 0) == 0);
    EXPECT_FALSE(reason.empty());
    // A fail that no row failed says why on its verdict line, and as a
    // failing case of its own.
    const bool rowFailed =
        said.line.find("out of tolerance") != std::string::npos;
    if (verdict == "fail" && !rowFailed) {
      EXPECT_EQ(said.line.substr(said.line.size() - reason.size()), reason);
      EXPECT_EQ(VerdictCase(said.junit), "failure");
    }
    EXPECT_EQ(Failures(said.junit) > 0, verdict == "fail");
    EXPECT_EQ(VerdictCase(said.junit) == "skipped", verdict == "unchecked");
    EXPECT_STREQ(said.junit.child("testsuites")
                     .child("testsuite")
                     .child("properties")
                     .find_child_by_attribute("property", "name", "verdict")
                     .attribute("value")
                     .value(),
                 run.verdict);
    EXPECT_EQ(said.csvVerdict, (std::vector<std::string>{"verdict", "", "", "",
                                                         "", verdict, reason}));
    int batchExit = -1;
    const JobResult job = RunInBatch(run, batchExit);
    EXPECT_EQ(job.verdict, verdict) << job.Line();
    EXPECT_EQ(job.reason, reason) << job.Line();
    EXPECT_EQ(batchExit, run.exitCode);
  }
}

}  // namespace idcard
