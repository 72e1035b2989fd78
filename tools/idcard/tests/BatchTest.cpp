// idcard batch through the real binary: every row of a mixed manifest gets
// its verdict, the exit status follows the worst of them, a batch killed
// mid-run resumes to what an uninterrupted one gives, and shards merge to
// the whole.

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
#include <string>
#include <thread>
#include <vector>

#include "ToolRun.h"
#include "ValidatedPart.h"
#include "batch/JobResult.h"
#include "batch/ResultsFile.h"
#include "support/ScratchFolder.h"

extern char** environ;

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
    // Parts whose checks pass and fail, one that embeds no validation
    // properties, one cut short (damaged), one that is not STEP, and copies
    // that the test build hangs or aborts on.
    ASSERT_TRUE(WriteValidatedPlate("pass.step"));
    ASSERT_TRUE(WriteValidatedPlate("fail.step", 1.01));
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

TEST_F(Batch, TheExitStatusFollowsTheWorstVerdict) {
  const std::string pass = "pass.step";
  const std::string fail = "fail.step";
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
  const std::string line = written.Line();
  EXPECT_EQ(line,
            "{\"row\":7,\"command\":\"check\",\"inputs\":[\"a \\\"quoted\\\" "
            "name.stp\"],\"verdict\":\"fail\",\"failed\":[\"boxb volume\"],"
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
  EXPECT_DOUBLE_EQ(read.seconds, 1.235);
  EXPECT_EQ(read.Reason(), "1 of 5 rows failing: boxb volume; 3 not read");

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
      {"{\"row\": 3, \"command\": \"check\"}", false},
      {"[1, 2]", false},
      {"{\"row\": 3,", false},
  };
  for (const auto& c : cases) {
    JobResult result;
    EXPECT_EQ(JobResult::FromLine(c.line, result), c.accepted) << c.line;
    if (c.accepted) {
      EXPECT_EQ(result.notRead, 0) << c.line;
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

}  // namespace
