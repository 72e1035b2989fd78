// idcard batch through the real binary: every row of a mixed manifest gets
// its verdict, the exit status follows the worst of them, a batch killed
// mid-run resumes to what an uninterrupted one gives, and shards merge to
// the whole. The record beside the results states the tool, the date, the
// manifest, the options and each input's digest; a resume or a merge that
// would mix results judged otherwise is refused, the difference named; and
// --retry-errors runs the rows in error again, those alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MultiFileAssembly.h"
#include "ToolRun.h"
#include "ValidatedPart.h"
#include "batch/JobResult.h"
#include "batch/ResultsFile.h"
#include "part/FileDigest.h"
#include "print/JsonText.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace idcard {

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The manifest's results, one per row, by row.
std::map<int, JobResult> ResultsOf(const fs::path& folder) {
  std::vector<JobResult> results;
  std::string error;
  EXPECT_TRUE(
      ResultsFile::ReadAll((folder / "results.jsonl").string(), results, error))
      << error;
  std::map<int, JobResult> byRow;
  for (const JobResult& result : results) {
    EXPECT_EQ(byRow.count(result.row), 0U) << "row " << result.row << " twice";
    byRow[result.row] = result;
  }
  return byRow;
}

// What two batches must agree on: everything but the time taken.
void ExpectSameResults(const std::map<int, JobResult>& actual,
                       const std::map<int, JobResult>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [row, result] : expected) {
    SCOPED_TRACE("row " + std::to_string(row));
    ASSERT_EQ(actual.count(row), 1U);
    const JobResult& other = actual.at(row);
    EXPECT_EQ(other.inputs, result.inputs);
    EXPECT_EQ(other.verdict, result.verdict);
    EXPECT_EQ(other.failed, result.failed);
    EXPECT_EQ(other.rows, result.rows);
    EXPECT_EQ(other.error, result.error);
  }
}

class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parts whose checks pass, warn (an area 1.5e-3 off) and fail, one that
    // embeds no validation properties, one cut short (damaged), one that is not
    // STEP, and copies that the test build hangs or aborts on.
    ASSERT_TRUE(WriteValidatedPlate("pass.step"));
    ASSERT_TRUE(WriteValidatedPlate("fail.step", 1.01));
    ASSERT_TRUE(WriteValidatedPlate("warn.step", 1.0015));
    const std::string bracket = ReadFileBytes(PYX_SAMPLE_PART);
    fs::copy_file(PYX_SAMPLE_PART, "bracket.step");
    fs::copy_file(PYX_SAMPLE_PART, "hang.step");
    fs::copy_file(PYX_SAMPLE_PART, "abort.step");
    const std::size_t middle = bracket.find("DATA;") + bracket.size() / 2;
    WriteText("damaged.step",
              bracket.substr(0, bracket.find('\n', middle) + 1) + "#(=((;\n" +
                  bracket.substr(bracket.find('\n', middle) + 1));
    WriteText("notstep.step", "this is no STEP file\n");
  }

  // idcard batch with these arguments, the faults armed; its exit status.
  int RunBatch(const std::string& arguments, std::string& said,
               const std::string& stdoutTo = "") {
    return RunIdCard("batch " + arguments, said,
                     "PYX_IDCARD_TEST_HANG=hang.step "
                     "PYX_IDCARD_TEST_ABORT=abort.step",
                     stdoutTo);
  }

  ScratchFolder myScratch{ScratchFolder::ForThisTest("batch")};
};

struct Row {
  std::string cell;  // as the manifest writes it
  std::string verdict;
  std::string said;  // in the error, or among the failing rows
};

// A manifest of these file cells with a timeout column: the hanging job
// alone gets a short time limit, every other job the batch's default, which
// no machine reaches.
std::string ManifestOf(const std::vector<std::string>& cells) {
  std::string text = "file,timeout\n";
  for (const std::string& cell : cells)
    text += cell + (cell == "hang.step" ? ",3\n" : ",\n");
  return text;
}

TEST_F(Batch, EveryRowGetsItsVerdictAndTheBatchGoesOn) {
  const std::vector<Row> rows = {
      {"pass.step", "pass", ""},
      {"fail.step", "fail", "Plate area"},
      {"bracket.step", "unchecked", ""},
      {"damaged.step", "fail", "read"},
      {"notstep.step", "error", "exit status 2: idcard: "},
      {"missing.step", "error", "no such file: missing.step"},
      {"\"\"", "error", "the file cell is empty"},
      {"hang.step", "error", "no result within 3 s: killed"},
      {"abort.step", "error", "killed by signal 6 (Aborted)"},
      {"\"unclosed.step", "error", "a quoted field that never closes"},
  };
  std::vector<std::string> cells;
  for (const Row& row : rows) cells.push_back(row.cell);
  WriteText("all.csv", ManifestOf(cells));
  std::string said;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(RunBatch("all.csv --out out --jobs 4", said, "summary.txt"), 2)
      << said;
  // The hanging job was killed at its time limit, not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  const std::map<int, JobResult> results = ResultsOf("out");
  ASSERT_EQ(results.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].cell);
    const JobResult& result = results.at(static_cast<int>(i) + 1);
    EXPECT_EQ(result.verdict, rows[i].verdict);
    std::string failed;
    for (const std::string& row : result.failed) failed += row + "\n";
    EXPECT_NE((result.error + failed).find(rows[i].said), std::string::npos)
        << result.Line();
    EXPECT_EQ(result.verdict == "pass" || result.verdict == "unchecked",
              result.failed.empty() && result.error.empty())
        << result.Line();
  }
  EXPECT_TRUE(fs::is_regular_file("out/jobs/1.json"));
  EXPECT_TRUE(fs::is_regular_file("out/jobs/5.log"));
  const std::string summary = ReadFileBytes("summary.txt");
  EXPECT_NE(
      summary.find("10 jobs: passed 1, failed 2, unchecked 1, errors 6\n"),
      std::string::npos)
      << summary;
  // Not a terminal: one progress line per finished job.
  for (int done = 1; done <= 10; ++done) {
    EXPECT_NE(said.find("[" + std::to_string(done) + "/10] row "),
              std::string::npos)
        << said;
  }
}

// Stamp rows write their files and report the check of what they wrote; a
// row stamp refuses is an error, and options after -- reach every row.
TEST_F(Batch, StampRowsWriteTheirFilesAndReportTheirCheck) {
  WriteText("stamp.csv",
            "in,out\n"
            "bracket.step,stamped/bracket.step\n"
            "pass.step,stamped/pass.step\n"
            "damaged.step,stamped/damaged.step\n"
            "missing.step,stamped/missing.step\n");
  fs::create_directory("stamped");
  std::string said;
  ASSERT_EQ(RunBatch("stamp.csv --out out --jobs 2", said), 2) << said;
  std::map<int, JobResult> results = ResultsOf("out");
  ASSERT_EQ(results.size(), 4U) << said;
  EXPECT_EQ(results.at(1).verdict, "pass") << results.at(1).Line();
  EXPECT_EQ(results.at(1).rows, 6) << results.at(1).Line();
  EXPECT_EQ(results.at(1).command, Command::Stamp);
  EXPECT_TRUE(fs::is_regular_file("stamped/bracket.step"));
  ASSERT_EQ(results.at(1).digests.size(), 2U);
  ASSERT_TRUE(results.at(1).digests[1].has_value()) << results.at(1).Line();
  EXPECT_EQ(results.at(1).digests[1]->bytes,
            fs::file_size("stamped/bracket.step"));
  const std::pair<int, const char*> refused[] = {
      {2, "--replace writes them anew"},
      {3, "damaged"},
      {4, "no such file: missing.step"}};
  for (const auto& row : refused) {
    EXPECT_EQ(results.at(row.first).verdict, "error");
    EXPECT_NE(results.at(row.first).error.find(row.second), std::string::npos)
        << results.at(row.first).Line();
  }
  EXPECT_FALSE(fs::exists("stamped/pass.step"));
  EXPECT_FALSE(fs::exists("stamped/damaged.step"));

  ASSERT_EQ(RunBatch("stamp.csv --out again -- --replace", said), 2) << said;
  results = ResultsOf("again");
  EXPECT_EQ(results.at(2).verdict, "pass") << results.at(2).Line();
  EXPECT_TRUE(fs::is_regular_file("stamped/pass.step"));
  // The batch's policy is the checks' and compares': a stamp, which checks
  // the values it measured itself, runs without it.
  WriteText("site.toml", "[area]\nfailure = 1e-3\n");
  ASSERT_EQ(
      RunBatch("stamp.csv --out policed --policy site.toml -- --replace", said),
      2)
      << said;
  EXPECT_EQ(ResultsOf("policed").at(1).verdict, "pass")
      << ResultsOf("policed").at(1).Line();
}

TEST_F(Batch, TheExitStatusFollowsTheWorstVerdict) {
  const std::string pass = "pass.step";
  const std::string fail = "fail.step";
  // The area's failure level under the warning plate's deviation.
  WriteText("tight.toml", "[area]\nfailure = 1e-3\n");
  struct Case {
    std::string manifest;
    std::string options;
    int status;
    std::string summary;
  };
  const std::vector<Case> cases = {
      {"file\n" + pass + "\nbracket.step\n", "", 0,
       "2 jobs: passed 1, failed 0, unchecked 1, errors 0"},
      {"file\n" + pass + "\nbracket.step\n", "--require-properties", 1,
       "2 jobs: passed 1, failed 1, unchecked 0, errors 0"},
      {"file\n" + pass + "\n" + fail + "\n", "", 1,
       "2 jobs: passed 1, failed 1, unchecked 0, errors 0"},
      {"file\n" + fail + "\nmissing.step\n", "", 2,
       "2 jobs: passed 0, failed 1, unchecked 0, errors 1"},
      // A job that warns passes; strict, or under a tighter policy, it
      // fails; its warning level raised, it passes clean.
      {"file\nwarn.step\n", "", 0,
       "1 jobs: passed 1 (1 with warnings), failed 0, unchecked 0, errors 0"},
      {"file\nwarn.step\n", "--strict", 1,
       "1 jobs: passed 0, failed 1, unchecked 0, errors 0"},
      {"file\nwarn.step\n", "--policy tight.toml", 1,
       "1 jobs: passed 0, failed 1, unchecked 0, errors 0"},
      {"file\nwarn.step\n", "-- --warn area=1e-2", 0,
       "1 jobs: passed 1, failed 0, unchecked 0, errors 0"},
      // As spreadsheet programs write it: a byte-order mark, names in
      // capitals.
      {"\xEF\xBB\xBF"
       "File, Timeout\nbracket.step,\n",
       "", 0, "1 jobs: passed 0, failed 0, unchecked 1, errors 0"},
      {"name,before,after\nsame,bracket.step,bracket.step\n", "", 0,
       "1 jobs: passed 1, failed 0, unchecked 0, errors 0"},
      {"before,after\nbracket.step," + pass + "\n", "", 1,
       "1 jobs: passed 0, failed 1, unchecked 0, errors 0"},
      // A timeout cell that is no number of seconds is that row's error.
      {"file,timeout\nbracket.step,soon\nbracket.step,0\nbracket.step,9\n", "",
       2, "3 jobs: passed 0, failed 0, unchecked 1, errors 2"},
      {"file,before\nbracket.step,bracket.step\n", "", 2, ""},
      {"", "", 2, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest + " " + c.options);
    const std::string out = "out" + std::to_string(++n);
    WriteText("m.csv", c.manifest);
    std::string said;
    EXPECT_EQ(RunBatch("m.csv --out " + out + " " + c.options, said), c.status)
        << said;
    if (c.summary.empty()) {
      // An unusable manifest runs nothing.
      EXPECT_FALSE(fs::exists(out + "/results.jsonl"));
      EXPECT_NE(said.find("idcard: m.csv: the manifest"), std::string::npos)
          << said;
    } else {
      EXPECT_NE(said.find(c.summary + "\n"), std::string::npos) << said;
    }
  }
}

TEST_F(Batch, OptionsAfterTwoDashesReachEveryJob) {
  WriteText("m.csv", "before,after\nbracket.step,bracket.step\n");
  std::string said;
  ASSERT_EQ(RunBatch("m.csv --out plain", said), 0) << said;
  ASSERT_EQ(RunBatch("m.csv --out shape -- --shape", said), 0) << said;
  EXPECT_EQ(ResultsOf("shape").at(1).rows, ResultsOf("plain").at(1).rows + 1);
  EXPECT_NE(ReadFileBytes("shape/jobs/1.json").find("\"property\": \"shape\""),
            std::string::npos);
  // One the job refuses is that job's error.
  EXPECT_EQ(RunBatch("m.csv --out refused -- --rel-tol -1", said), 2) << said;
  EXPECT_NE(ResultsOf("refused").at(1).error.find("--rel-tol needs"),
            std::string::npos)
      << said;
}

TEST_F(Batch, ShapeAndHtmlReachTheJobsAndTheIndexListsWhatFailedFirst) {
  // --shape is for compares alone: the checks of a batch run as without it.
  WriteText("checks.csv",
            "file\npass.step\nfail.step\nbracket.step\nmissing.step\n");
  WriteText("compares.csv", "before,after\nbracket.step,bracket.step\n");
  std::string said;
  ASSERT_EQ(RunBatch("checks.csv --out checks --shape --html", said), 2)
      << said;
  ASSERT_EQ(RunBatch("compares.csv --out compares --shape --html", said), 0)
      << said;
  EXPECT_NE(
      ReadFileBytes("compares/jobs/1.json").find("\"property\": \"shape\""),
      std::string::npos);
  EXPECT_TRUE(fs::is_regular_file("compares/jobs/1.html"));

  const std::map<int, JobResult> checks = ResultsOf("checks");
  ASSERT_EQ(checks.size(), 4U);
  const std::string index = ReadFileBytes("checks/index.html");
  // Rows 4 (error), 2 (fail), 3 (unchecked), 1 (pass), in that order; each
  // job that ran links its page, the missing file's has none.
  std::size_t at = 0;
  for (int row : {4, 2, 3, 1}) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string cell = "<tr class=\"" + checks.at(row).verdict +
                             "\"><td>" + std::to_string(row) + "</td>";
    const std::size_t found = index.find(cell, at);
    ASSERT_NE(found, std::string::npos) << index;
    at = found + cell.size();
    const std::string link =
        "<a href=\"jobs/" + std::to_string(row) + ".html\">";
    const bool ran = row != 4;
    EXPECT_EQ(index.find(link) != std::string::npos, ran);
    EXPECT_EQ(
        fs::is_regular_file("checks/jobs/" + std::to_string(row) + ".html"),
        ran);
  }
  EXPECT_NE(index.find("4 jobs: passed 1, failed 1, unchecked 1, errors 1"),
            std::string::npos);
}

// A result line reads back as it was written, rows not read included; a
// line of a batch from before they were counted reads with none; a line
// that is not a result, or whose members are of another kind, is refused.
TEST(JobResultLine, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
  JobResult written;
  written.row = 7;
  written.command = Command::Check;
  written.inputs = {"a \"quoted\" name.stp"};
  written.verdict = "fail";
  written.failed = {"boxb volume"};
  written.rows = 5;
  written.notRead = 3;
  written.seconds = 1.23456;
  written.digests = {FileDigest{12, std::string(64, 'a')}};
  const std::string line = written.Line();
  EXPECT_EQ(line,
            "{\"row\":7,\"command\":\"check\",\"inputs\":[\"a \\\"quoted\\\" "
            "name.stp\"],\"digests\":[{\"bytes\":12,\"sha256\":\"" +
                std::string(64, 'a') +
                "\"}],\"verdict\":\"fail\",\"failed\":[\"boxb volume\"],"
                "\"rows\":5,\"not_read\":3,\"seconds\":1.235,\"error\":\"\"}");
  JobResult read;
  ASSERT_TRUE(JobResult::FromLine(line, read));
  EXPECT_EQ(read.row, 7);
  EXPECT_EQ(read.command, Command::Check);
  EXPECT_EQ(read.inputs, written.inputs);
  EXPECT_EQ(read.verdict, "fail");
  EXPECT_EQ(read.rows, 5);
  EXPECT_EQ(read.notRead, 3);
  EXPECT_EQ(read.failed, written.failed);
  ASSERT_EQ(read.digests.size(), 1U);
  ASSERT_TRUE(read.digests[0].has_value());
  EXPECT_EQ(read.digests[0]->bytes, 12U);
  EXPECT_EQ(read.digests[0]->sha256, std::string(64, 'a'));
  // A compare whose second file was not there: a digest and none.
  JobResult compare = written;
  compare.command = Command::Compare;
  compare.inputs = {"a.stp", "gone.stp"};
  compare.digests = {written.digests[0], std::nullopt};
  ASSERT_TRUE(JobResult::FromLine(compare.Line(), read));
  ASSERT_EQ(read.digests.size(), 2U);
  EXPECT_TRUE(read.digests[0].has_value());
  EXPECT_FALSE(read.digests[1].has_value());
  EXPECT_DOUBLE_EQ(read.seconds, 1.235);
  EXPECT_EQ(read.Reason(), "1 of 5 rows failing: boxb volume; 3 not read");
  // Rows that warned read back, and are the reason of a pass with them.
  JobResult warned = written;
  warned.verdict = "pass with warnings";
  warned.failed.clear();
  warned.notRead = 0;
  warned.warned = {"boxb area", "boxb centroid"};
  ASSERT_TRUE(JobResult::FromLine(warned.Line(), read));
  EXPECT_EQ(read.warned, warned.warned);
  EXPECT_EQ(read.Reason(), "2 of 5 rows warning: boxb area, boxb centroid");
  // A fail that no row failed: the job's reason reads back, and leads.
  JobResult ruled = warned;
  ruled.verdict = "fail";
  ruled.reason = "a row warned, which --strict fails";
  ASSERT_TRUE(JobResult::FromLine(ruled.Line(), read));
  EXPECT_EQ(read.reason, ruled.reason);
  EXPECT_EQ(read.Reason(),
            "a row warned, which --strict fails; 2 of 5 rows warning: boxb "
            "area, boxb centroid");

  const struct {
    std::string line;
    bool accepted;
  } cases[] = {
      {"{\"row\": 3, \"command\": \"check\", \"inputs\": [\"x.stp\"], "
       "\"verdict\": \"pass\", \"failed\": [], \"rows\": 6, \"seconds\": "
       "0.460, \"error\": \"\"}",
       true},
      {"{\"row\": \"3\", \"command\": \"check\", \"inputs\": [], "
       "\"verdict\": \"pass\", \"failed\": [], \"rows\": 6, \"seconds\": 0, "
       "\"error\": \"\"}",
       false},
      {"{\"row\": 3, \"command\": \"check\", \"inputs\": [1], "
       "\"verdict\": \"pass\", \"failed\": [], \"rows\": 6, \"seconds\": 0, "
       "\"error\": \"\"}",
       false},
      // Digests, where there are, one per input, each a size and a digest.
      {"{\"row\": 3, \"command\": \"check\", \"inputs\": [\"x.stp\"], "
       "\"digests\": [null, null], \"verdict\": \"pass\", \"failed\": [], "
       "\"rows\": 6, \"seconds\": 0, \"error\": \"\"}",
       false},
      {"{\"row\": 3, \"command\": \"check\", \"inputs\": [\"x.stp\"], "
       "\"digests\": [{\"bytes\": -1, \"sha256\": \"ab\"}], \"verdict\": "
       "\"pass\", \"failed\": [], \"rows\": 6, \"seconds\": 0, \"error\": "
       "\"\"}",
       false},
      {"{\"row\": 3, \"command\": \"check\"}", false},
      {"[1, 2]", false},
      {"{\"row\": 3,", false},
  };
  for (const auto& c : cases) {
    JobResult result;
    EXPECT_EQ(JobResult::FromLine(c.line, result), c.accepted) << c.line;
    if (c.accepted) {
      EXPECT_EQ(result.notRead, 0) << c.line;
      EXPECT_TRUE(result.digests.empty()) << c.line;
    }
  }
}

TEST(CheckJson, GivesTheVerdict) {
  ScratchFolder scratch(ScratchFolder::ForThisTest("check-json"));
  ASSERT_TRUE(WriteValidatedPlate("pass.step"));
  ASSERT_TRUE(WriteValidatedPlate("fail.step", 1.01));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pass.step", "pass"},
      {"fail.step", "fail"},
      {PYX_SAMPLE_PART, "unchecked"},
  };
  for (const auto& [file, verdict] : cases) {
    std::string json;
    RunIdCard("check '" + file + "' --json", json);
    EXPECT_NE(json.find("\n  \"verdict\": \"" + verdict + "\",\n"),
              std::string::npos)
        << json;
  }
}

// A batch process started in the background, the faults armed.
pid_t StartBatch(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {PYX_IDCARD_EXE, "batch"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = {"PYX_IDCARD_TEST_HANG=hang.step"};
  for (char** v = environ; *v != nullptr; ++v) variables.push_back(*v);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

std::size_t LinesIn(const fs::path& path) {
  const std::string text = ReadFileBytes(path.string());
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(Batch, AKilledBatchResumesToTheResultsOfAWholeOne) {
  // One job at a time, the largest inputs first: damaged.step, then
  // bracket.step and hang.step (of one size, in the manifest's order). The
  // third hangs until its time limit, so the batch is surely between jobs 2
  // and 4 when it is killed.
  WriteText("m.csv",
            ManifestOf({"bracket.step", "damaged.step", "hang.step",
                        "bracket.step", "notstep.step", "missing.step"}));
  std::string said;
  ASSERT_EQ(RunBatch("m.csv --out whole --jobs 1", said), 2) << said;
  const std::map<int, JobResult> whole = ResultsOf("whole");
  ASSERT_EQ(whole.size(), 6U);
  for (int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    const std::string out = "killed" + std::to_string(signal);
    const pid_t batch = StartBatch({"m.csv", "--out", out, "--jobs", "1"});
    ASSERT_GT(batch, 0);
    const fs::path results = fs::path(out) / "results.jsonl";
    const auto start = std::chrono::steady_clock::now();
    while (LinesIn(results) < 2 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(batch, signal);
    int status = 0;
    ASSERT_EQ(waitpid(batch, &status, 0), batch);
    if (signal == SIGTERM) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    }
    ASSERT_EQ(LinesIn(results), 2U) << "not killed mid-run";
    EXPECT_NE(RunBatch("m.csv --out " + out + " --jobs 1", said), 0)
        << "a second run without --resume must refuse";
    EXPECT_NE(said.find("--resume"), std::string::npos) << said;
    ASSERT_EQ(RunBatch("m.csv --out " + out + " --jobs 2 --resume", said), 2)
        << said;
    EXPECT_NE(said.find("6 jobs: passed 0, failed 1, unchecked 2, errors 3\n"),
              std::string::npos)
        << said;
    ExpectSameResults(ResultsOf(out), whole);
    EXPECT_EQ(LinesIn(results), 6U) << "a recorded job was run again";
  }
}

TEST_F(Batch, ShardsMergeToTheWhole) {
  std::string manifest = "file\n";
  for (const char* file :
       {"bracket.step", "damaged.step", "notstep.step", "missing.step",
        "bracket.step", "damaged.step", "bracket.step"})
    manifest += std::string(file) + "\n";
  manifest += "fail.step\n";
  WriteText("m.csv", manifest);
  std::string whole;
  ASSERT_EQ(RunBatch("m.csv --out whole", whole), 2) << whole;
  std::string folders;
  std::size_t rows = 0;
  for (int shard = 0; shard < 3; ++shard) {
    const std::string out = "shard" + std::to_string(shard);
    std::string said;
    RunBatch("m.csv --out " + out + " --shard " + std::to_string(shard) + "/3",
             said);
    const std::map<int, JobResult> results = ResultsOf(out);
    for (const auto& [row, result] : results)
      EXPECT_EQ((row - 1) % 3, shard) << "row " << row << " in shard " << shard;
    rows += results.size();
    folders += " " + out;
  }
  EXPECT_EQ(rows, 8U);
  std::string merged;
  ASSERT_EQ(RunBatch("--merge" + folders + " --out merged", merged), 2)
      << merged;
  ExpectSameResults(ResultsOf("merged"), ResultsOf("whole"));
  const std::string summary =
      "8 jobs: passed 0, failed 3, unchecked 3, errors 2\n";
  EXPECT_NE(whole.find(summary), std::string::npos) << whole;
  EXPECT_NE(merged.find(summary), std::string::npos) << merged;
}

// The lines of a results file by row, as written.
std::map<int, std::string> LinesByRow(const fs::path& folder) {
  std::map<int, std::string> lines;
  std::istringstream text(ReadFileBytes((folder / "results.jsonl").string()));
  for (std::string line; std::getline(text, line);) {
    JobResult result;
    EXPECT_TRUE(JobResult::FromLine(line, result)) << line;
    lines[result.row] = line;
  }
  return lines;
}

Json JsonOf(const fs::path& path) {
  return Json::parse(ReadFileBytes(path.string()), nullptr, false);
}

std::optional<FileDigest> DigestOf(const std::string& path) {
  FileDigest digest;
  std::string error;
  if (!FileDigest::Of(path, digest, error)) return std::nullopt;
  return digest;
}

// Digests as text, to compare: "SIZE SHA-256" or "none" for each.
std::string Described(const std::vector<std::optional<FileDigest>>& digests) {
  std::string text;
  for (const std::optional<FileDigest>& digest : digests)
    text += digest ? std::to_string(digest->bytes) + " " + digest->sha256 + "\n"
                   : "none\n";
  return text;
}

std::string Replaced(std::string text, const std::string& from,
                     const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// SOURCE_DATE_EPOCH for the batches the test runs, and none after it.
class FixedDate {
 public:
  explicit FixedDate(const char* seconds) {
    setenv("SOURCE_DATE_EPOCH", seconds, 1);
  }
  ~FixedDate() { unsetenv("SOURCE_DATE_EPOCH"); }
  FixedDate(const FixedDate&) = delete;
  FixedDate& operator=(const FixedDate&) = delete;
};

const char kSameOptions[] =
    "; run it without --resume in a new folder, or with the same options\n";

TEST_F(Batch, AResumeWithOtherOptionsIsRefusedNamingTheDifference) {
  WriteText("m.csv", "file\npass.step\nbracket.step\nfail.step\n");
  std::string said;
  ASSERT_EQ(RunBatch("m.csv --out out --jobs 1 -- --rel-tol 1e-4", said), 1)
      << said;
  const std::map<int, JobResult> whole = ResultsOf("out");
  // As a batch stopped after its first job leaves its folder.
  const std::string all = ReadFileBytes("out/results.jsonl");
  const std::string first = all.substr(0, all.find('\n') + 1);
  WriteText("out/results.jsonl", first);
  const std::string record = ReadFileBytes("out/batch.json");
  WriteText("p.toml", "[area]\nfailure = 2e-3\n");
  const std::string policy = DigestOf("p.toml")->sha256.substr(0, 12);
  const struct {
    std::string options;
    std::string difference;
  } cases[] = {
      {"-- --rel-tol 1e-2",
       "resumed with --rel-tol 1e-2 where the batch ran with --rel-tol 1e-4"},
      {"", "resumed with no --rel-tol where the batch ran with --rel-tol 1e-4"},
      {"-- --rel-tol 1e-4 --centroid-tol 0.1",
       "resumed with --centroid-tol 0.1 where the batch ran with no "
       "--centroid-tol"},
      {"-- --rel-tol 1e-4 --rel-tol 1e-2",
       "resumed with --rel-tol 1e-2 where the batch ran with --rel-tol 1e-4"},
      {"--threads 2 -- --rel-tol 1e-4",
       "resumed with --threads 2 where the batch ran with --threads 1"},
      {"--timeout 30 -- --rel-tol 1e-4",
       "resumed with --timeout 30 where the batch ran with --timeout 600"},
      {"--require-properties -- --rel-tol 1e-4",
       "resumed with --require-properties where the batch ran with no "
       "--require-properties"},
      {"--shape --html -- --rel-tol 1e-4",
       "resumed with --html, --shape where the batch ran with no --html, no "
       "--shape"},
      {"--shard 0/2 -- --rel-tol 1e-4",
       "resumed with --shard 0/2 where the batch ran with no --shard"},
      // A job option of a batch option's name is told apart from it.
      {"-- --rel-tol 1e-4 --threads 2",
       "resumed with -- --threads 2 where the batch ran with no -- --threads"},
      // The policy's levels: the batch's file by its bytes, each kind's
      // --tol and --warn on their own, the last of each in force.
      {"--policy p.toml -- --rel-tol 1e-4",
       "resumed with --policy p.toml of SHA-256 " + policy +
           " where the batch ran with no --policy"},
      {"--strict -- --rel-tol 1e-4",
       "resumed with --strict where the batch ran with no --strict"},
      {"-- --rel-tol 1e-4 --tol area=1e-3 --tol volume=1e-3 --tol=area=2e-3",
       "resumed with --tol area=2e-3, --tol volume=1e-3 where the batch ran "
       "with no --tol area, no --tol volume"},
      {"-- --rel-tol 1e-4 --warn centroid=0.01mm",
       "resumed with --warn centroid=0.01mm where the batch ran with no --warn "
       "centroid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(RunBatch("m.csv --out out --resume " + c.options, said), 2);
    EXPECT_EQ(said, "idcard: out: " + c.difference + kSameOptions);
    EXPECT_EQ(ReadFileBytes("out/results.jsonl"), first) << "a job ran";
    EXPECT_EQ(ReadFileBytes("out/batch.json"), record);
  }

  // Another tool's batch, or another manifest's, is refused the same way.
  const std::string tool = "idcard " PYX_VERSION;
  WriteText("out/batch.json",
            Replaced(record, "\"" + tool + "\"", "\"idcard 0.0.1\""));
  EXPECT_EQ(RunBatch("m.csv --out out --resume -- --rel-tol 1e-4", said), 2);
  EXPECT_EQ(said, "idcard: out: resumed with " + tool +
                      " where the batch ran with idcard 0.0.1" + kSameOptions);
  WriteText("out/batch.json", record);
  const std::string before = DigestOf("m.csv")->sha256.substr(0, 12);
  WriteText("m.csv", "file\npass.step\nbracket.step\nfail.step\npass.step\n");
  const std::string after = DigestOf("m.csv")->sha256.substr(0, 12);
  EXPECT_EQ(RunBatch("m.csv --out out --resume -- --rel-tol 1e-4", said), 2);
  EXPECT_EQ(said, "idcard: out: resumed with m.csv of SHA-256 " + after +
                      " where the batch ran with m.csv of SHA-256 " + before +
                      kSameOptions);
  WriteText("m.csv", "file\npass.step\nbracket.step\nfail.step\n");
  EXPECT_EQ(ReadFileBytes("out/results.jsonl"), first) << "a job ran";

  // The same options, written otherwise and on more workers, go on.
  ASSERT_EQ(
      RunBatch("m.csv --out out --resume --jobs 2 -- --rel-tol=1e-4", said), 1)
      << said;
  ExpectSameResults(ResultsOf("out"), whole);
  const std::string resumed = ReadFileBytes("out/results.jsonl");
  EXPECT_EQ(resumed.substr(0, first.size()), first);
  EXPECT_EQ(LinesIn("out/results.jsonl"), 3U) << "a recorded job ran again";
  EXPECT_EQ(JsonOf("out/batch.json")["resumed"].size(), 1U);

  // A folder of a batch from before the record: what its results were
  // judged with is not known, so it is not resumed.
  fs::remove("out/batch.json");
  WriteText("out/results.jsonl", first);
  EXPECT_EQ(RunBatch("m.csv --out out --resume -- --rel-tol 1e-4", said), 2);
  EXPECT_NE(said.find("idcard: out: holds no batch.json"), std::string::npos)
      << said;
  EXPECT_EQ(ReadFileBytes("out/results.jsonl"), first) << "a job ran";
}

TEST_F(Batch, RetryErrorsRunsAgainTheRowsInErrorAlone) {
  // late.step is not there at first; hang.step times out; notstep.step is
  // refused by the job.
  WriteText("m.csv", ManifestOf({"pass.step", "late.step", "hang.step",
                                 "bracket.step", "notstep.step"}));
  std::string said;
  ASSERT_EQ(RunBatch("m.csv --out out --jobs 2", said), 2) << said;
  const std::map<int, std::string> before = LinesByRow("out");
  ASSERT_EQ(before.size(), 5U);
  for (int row : {2, 3, 5})
    ASSERT_NE(before.at(row).find("\"verdict\":\"error\""), std::string::npos)
        << before.at(row);
  fs::copy_file("pass.step", "late.step");
  // A plain resume has nothing left to run.
  ASSERT_EQ(RunBatch("m.csv --out out --resume", said), 2) << said;
  EXPECT_EQ(LinesByRow("out"), before);
  // What ran again writes its report anew: those of rows kept stay gone.
  fs::remove("out/jobs/1.json");
  fs::remove("out/jobs/4.json");
  ASSERT_EQ(RunBatch("m.csv --out out --resume --retry-errors --jobs 2", said),
            2)
      << said;
  const std::map<int, JobResult> results = ResultsOf("out");
  ASSERT_EQ(results.size(), 5U);
  EXPECT_EQ(LinesIn("out/results.jsonl"), 5U);
  const std::map<int, std::string> after = LinesByRow("out");
  EXPECT_EQ(after.at(1), before.at(1));
  EXPECT_EQ(after.at(4), before.at(4));
  EXPECT_FALSE(fs::exists("out/jobs/1.json")) << "row 1 ran again";
  EXPECT_FALSE(fs::exists("out/jobs/4.json")) << "row 4 ran again";
  EXPECT_EQ(results.at(2).verdict, "pass") << after.at(2);
  EXPECT_TRUE(fs::is_regular_file("out/jobs/2.json"));
  EXPECT_EQ(Described(results.at(2).digests),
            Described({DigestOf("late.step")}));
  // The time-out and the refusal ran again, and ended as before.
  EXPECT_GT(results.at(3).seconds, 2.0) << after.at(3);
  EXPECT_NE(results.at(3).error.find("no result within 3 s"),
            std::string::npos);
  EXPECT_NE(results.at(5).error.find("exit status 2"), std::string::npos);
  EXPECT_NE(said.find("[3/3] row "), std::string::npos) << said;
  EXPECT_NE(said.find("5 jobs: passed 2, failed 0, unchecked 1, errors 2\n"),
            std::string::npos)
      << said;

  // It goes with --resume alone, and so never with --merge.
  for (const std::string& arguments :
       {std::string("m.csv --out fresh --retry-errors"),
        std::string("--merge out --retry-errors")}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunBatch(arguments, said), 2);
    EXPECT_EQ(said,
              "idcard: --retry-errors goes with --resume\nTry 'idcard batch "
              "--help' for more.\n");
  }
  EXPECT_FALSE(fs::exists("fresh"));
}

TEST_F(Batch, TheRecordStatesTheToolDateOptionsAndEachInputsDigest) {
  const FixedDate date("1798191000");
  WriteText("m.csv", "file\npass.step\nmissing.step\nfail.step\n");
  std::string said;
  ASSERT_EQ(RunBatch("m.csv --out out --threads 2 --timeout 100 --html "
                     "--require-properties -- --rel-tol 1e-3",
                     said),
            2)
      << said;
  const Json record = JsonOf("out/batch.json");
  ASSERT_TRUE(record.is_object()) << ReadFileBytes("out/batch.json");
  EXPECT_EQ(record["tool"], "idcard " PYX_VERSION);
  EXPECT_EQ(record["date"], "2026-12-25T09:30:00Z");
  EXPECT_EQ(record["resumed"], Json::array());
  const FileDigest manifest = *DigestOf("m.csv");
  EXPECT_EQ(record["manifest"]["path"], "m.csv");
  EXPECT_EQ(record["manifest"]["bytes"], manifest.bytes);
  EXPECT_EQ(record["manifest"]["sha256"], manifest.sha256);
  EXPECT_TRUE(record["shard"].is_null());
  const Json& options = record["options"];
  EXPECT_EQ(options["timeout"], 100.0);
  EXPECT_EQ(options["threads"], 2);
  EXPECT_EQ(options["require_properties"], true);
  EXPECT_EQ(options["shape"], false);
  EXPECT_EQ(options["html"], true);
  EXPECT_EQ(options["job_options"], Json::array({"--rel-tol", "1e-3"}));

  const std::map<int, JobResult> results = ResultsOf("out");
  const std::string index = ReadFileBytes("out/index.html");
  EXPECT_NE(index.find("<p>idcard " PYX_VERSION ", 2026-12-25T09:30:00Z</p>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("--timeout 100 --threads 2 --require-properties --html "
                       "-- --rel-tol 1e-3"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<code title=\"" + manifest.sha256 + "\">"),
            std::string::npos);
  const char* const files[] = {"pass.step", "missing.step", "fail.step"};
  for (int row = 1; row <= 3; ++row) {
    const std::string file = files[row - 1];
    SCOPED_TRACE(file);
    const std::optional<FileDigest> digest = DigestOf(file);
    EXPECT_EQ(digest.has_value(), file != "missing.step");
    EXPECT_EQ(Described(results.at(row).digests), Described({digest}));
    const std::string cells =
        "<td>" + file + "</td><td>" +
        (digest ? "<code title=\"" + digest->sha256 + "\">" +
                      digest->sha256.substr(0, 12) + "</code>"
                : std::string("none")) +
        "</td>";
    EXPECT_NE(index.find(cells), std::string::npos) << index;
  }

  // A compare's two inputs, each with its own.
  WriteText("c.csv", "before,after\npass.step,fail.step\n");
  // (The plates differ in the properties they embed alone.)
  ASSERT_EQ(RunBatch("c.csv --out compares", said), 0) << said;
  EXPECT_EQ(Described(ResultsOf("compares").at(1).digests),
            Described({DigestOf("pass.step"), DigestOf("fail.step")}));

  // A resume keeps the date the batch began and adds its own.
  fs::remove("out/results.jsonl");
  const FixedDate later("1798194600");
  ASSERT_EQ(RunBatch("m.csv --out out --resume --threads 2 --timeout 100 "
                     "--html --require-properties -- --rel-tol 1e-3",
                     said),
            2)
      << said;
  const Json resumed = JsonOf("out/batch.json");
  EXPECT_EQ(resumed["date"], "2026-12-25T09:30:00Z");
  EXPECT_EQ(resumed["resumed"], Json::array({"2026-12-25T10:30:00Z"}));
  EXPECT_NE(ReadFileBytes("out/index.html")
                .find(", 2026-12-25T09:30:00Z, resumed 2026-12-25T10:30:00Z"),
            std::string::npos);
}

TEST_F(Batch, MergeTakesShardsOfOneBatchAlone) {
  WriteText("m.csv",
            "file\nbracket.step\nmissing.step\nfail.step\npass.step\n");
  std::string said;
  RunBatch("m.csv --out shard0 --shard 0/2 -- --rel-tol 1e-3", said);
  RunBatch("m.csv --out other --shard 1/2 -- --rel-tol 1e-2", said);
  RunBatch("m.csv --out shard1 --shard 1/2 -- --rel-tol 1e-3", said);
  RunBatch("m.csv --out third --shard 1/3 -- --rel-tol 1e-3", said);
  for (const char* folder : {"shard0", "other", "shard1", "third"})
    ASSERT_TRUE(fs::is_regular_file(fs::path(folder) / "batch.json"));
  fs::copy("shard0", "again", fs::copy_options::recursive);
  fs::copy("shard1", "oldtool", fs::copy_options::recursive);
  WriteText("oldtool/batch.json",
            Replaced(ReadFileBytes("shard1/batch.json"),
                     "\"idcard " PYX_VERSION "\"", "\"idcard 0.0.1\""));
  fs::copy("shard1", "unrecorded", fs::copy_options::recursive);
  fs::remove("unrecorded/batch.json");
  const struct {
    std::string folders;
    std::string refusal;
  } cases[] = {
      {"shard0 other",
       "idcard: other: ran with --rel-tol 1e-2 where shard0 ran with "
       "--rel-tol 1e-3; merge only the shards of one batch\n"},
      {"shard0 oldtool",
       "idcard: oldtool: ran with idcard 0.0.1 where shard0 ran with "
       "idcard " PYX_VERSION "; merge only the shards of one batch\n"},
      {"shard0 unrecorded",
       "idcard: unrecorded: holds no batch.json, the record of the options "
       "its results were judged with\n"},
      // Each shard of the batch once, and every one of them.
      {"shard0",
       "idcard: shard 1/2: in no folder merged; merge each shard "
       "of the batch once\n"},
      {"shard0 shard1 again",
       "idcard: again: holds shard 0/2, as shard0 does; merge each shard of "
       "the batch once\n"},
      {"shard0 third",
       "idcard: third: holds shard 1/3 where shard0 holds shard 0/2; merge "
       "only the shards of one batch\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folders);
    EXPECT_EQ(RunBatch("--merge " + c.folders + " --out merged", said), 2);
    EXPECT_EQ(said, c.refusal);
    EXPECT_FALSE(fs::exists("merged"));
  }
  ASSERT_EQ(RunBatch("--merge shard0 shard1 --out merged", said), 2) << said;
  EXPECT_EQ(ResultsOf("merged").size(), 4U);
  const Json record = JsonOf("merged/batch.json");
  const Json shard0 = JsonOf("shard0/batch.json");
  EXPECT_EQ(record["tool"], shard0["tool"]);
  EXPECT_EQ(record["manifest"], shard0["manifest"]);
  EXPECT_EQ(record["options"], shard0["options"]);
  EXPECT_TRUE(record["shard"].is_null());
  ASSERT_EQ(record["merged"].size(), 2U);
  EXPECT_EQ(record["merged"][0]["folder"], "shard0");
  EXPECT_EQ(record["merged"][0]["shard"], "0/2");
  EXPECT_EQ(record["merged"][0]["date"], shard0["date"]);
  EXPECT_EQ(record["merged"][1]["folder"], "shard1");
  EXPECT_EQ(record["merged"][1]["shard"], "1/2");
}

// A resume checks again the bytes of every file a kept job read, its
// inputs and the part files of an assembly: a job whose file changed runs
// again, told, and results.jsonl keeps one line per row.
TEST_F(Batch, AResumeRunsAgainAJobWhoseFileChanged) {
  for (const char* changed : {"top.stp", "partboxb.stp"}) {
    SCOPED_TRACE(changed);
    const fs::path folder = std::string("asm-") + changed;
    const std::string out = std::string("out-") + changed;
    fs::create_directory(folder);
    WriteMultiFileAssembly(folder);
    const std::string manifest = std::string("m-") + changed + ".csv";
    WriteText(manifest,
              "file\n" + (folder / "top.stp").string() + "\nbracket.step\n");
    std::string said;
    ASSERT_EQ(RunBatch(manifest + " --out " + out, said), 0) << said;
    const std::vector<RecordedFile> read = ResultsOf(out).at(1).partFiles;
    ASSERT_EQ(read.size(), 2U) << ResultsOf(out).at(1).Line();
    EXPECT_EQ(read[1].path, (folder / "partboxb.stp").string());
    ASSERT_EQ(RunBatch(manifest + " --out " + out + " --resume", said), 0);
    EXPECT_EQ(LinesIn(fs::path(out) / "results.jsonl"), 2U)
        << "nothing changed";
    const fs::path file = folder / changed;
    std::ofstream(file, std::ios::app) << "\n";
    ASSERT_EQ(RunBatch(manifest + " --out " + out + " --resume", said), 0);
    EXPECT_NE(said.find("idcard: " + out + ": row 1 runs again: " +
                        file.string() + " changed since it ran\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(LinesIn(fs::path(out) / "results.jsonl"), 2U);
    const std::map<int, JobResult> again = ResultsOf(out);
    const std::vector<RecordedFile>& now = again.at(1).partFiles;
    ASSERT_EQ(now.size(), 2U);
    const std::optional<FileDigest> top =
        DigestOf((folder / "top.stp").string());
    EXPECT_EQ(Described(again.at(1).digests), Described({top}));
    EXPECT_EQ(Described({now[1].digest}),
              Described({DigestOf((folder / "partboxb.stp").string())}));
  }
}

}  // namespace

}  // namespace idcard
