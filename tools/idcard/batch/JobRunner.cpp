#include "batch/JobRunner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/BatchCiResults.h"
#include "batch/ChildRun.h"
#include "judge/rows/Verdict.h"
#include "print/JsonText.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where the tool says why it failed: its last "idcard: " line (a hint to
// --help may follow it), or else the last line with text.
std::string LastLine(const std::string& text) {
  std::istringstream lines(text);
  std::string line, last, told;
  while (std::getline(lines, line)) {
    if (!line.empty()) last = line;
    if (line.rfind("idcard: ", 0) == 0) told = line;
  }
  return told.empty() ? last : told;
}

// The job's own files are written under names of this run and moved into
// place when it ends, so that a child left over from a batch that was
// killed cannot mix its bytes into them.
fs::path Scratch(const fs::path& file) {
  return file.parent_path() /
         ("." + file.filename().string() + "." + std::to_string(getpid()));
}

// An empty file is none: the job said nothing there.
void Keep(const fs::path& scratch, const fs::path& file) {
  std::error_code code;
  if (fs::file_size(scratch, code) == 0 && !code) {
    fs::remove(scratch, code);
  } else {
    fs::rename(scratch, file, code);
  }
}

// A row run again (--retry-errors) keeps no file of its earlier run: its
// report, log and page are this run's or none.
void RemoveEarlierFiles(const fs::path& folder, int row) {
  std::error_code code;
  for (const char* kind : {".json", ".log", ".html", ".junit.xml", ".csv"})
    fs::remove(folder / (std::to_string(row) + kind), code);
}

std::vector<std::optional<FileDigest>> DigestsOf(
    const std::vector<std::string>& paths) {
  std::vector<std::optional<FileDigest>> digests;
  for (const std::string& path : paths) {
    FileDigest digest;
    std::string error;
    std::error_code code;
    if (fs::is_regular_file(path, code) &&
        FileDigest::Of(path, digest, error)) {
      digests.push_back(digest);
    } else {
      digests.emplace_back();
    }
  }
  return digests;
}

// The part files the job's report says its inputs were read with, each with
// its digest, so that a resume can tell whether they are as they were; none
// where the report gives none.
std::vector<RecordedFile> PartFilesIn(const std::string& report) {
  const Json json = Json::parse(report, nullptr, false);
  std::vector<RecordedFile> files;
  try {
    for (const Json& input : json.at("audit").at("inputs")) {
      for (const Json& file : input.value("part_files", Json::array())) {
        files.push_back({file.at("path").get<std::string>(),
                         {file.at("bytes").get<std::uintmax_t>(),
                          file.at("sha256").get<std::string>()}});
      }
    }
  } catch (const std::exception&) {
    return {};
  }
  return files;
}

// The tool's own --json: a verdict and its rows.
bool IsReport(const Json& json) {
  return json.is_object() && json.contains("verdict") &&
         json["verdict"].is_string() && json.contains("rows") &&
         json["rows"].is_array();
}

// A row's flag: false where it is absent or not a boolean.
bool Flag(const Json& row, const char* key) {
  return row.is_object() && row.contains(key) && row[key].is_boolean() &&
         row[key].get<bool>();
}

// A row's text: empty where it is absent or not a string.
std::string Text(const Json& row, const char* key) {
  if (!row.is_object() || !row.contains(key) || !row[key].is_string())
    return "";
  return row[key].get<std::string>();
}

// The job's verdict, as its report names it, and its rows that failed
// and warned; an error where the report is not the tool's.
void ReadReport(const std::string& report, const std::string& log,
                JobResult& result) {
  const Json json = Json::parse(report, nullptr, false);
  const std::optional<Verdict> verdict =
      json.is_discarded() || !IsReport(json)
          ? std::nullopt
          : Verdict::Named(json["verdict"].get<std::string>(),
                           Text(json, "reason"));
  if (!verdict) {
    const std::string line = LastLine(log);
    result.verdict = "error";
    result.error =
        "its report is not the tool's JSON" + (line.empty() ? "" : ": " + line);
    return;
  }
  result.verdict = verdict->Name();
  result.reason = verdict->Reason();
  for (const Json& row : json["rows"]) {
    ++result.rows;
    const std::string name = Text(row, "element") + " " + Text(row, "property");
    if (Text(row, "result") == "warning") result.warned.push_back(name);
    if (Flag(row, "ok")) continue;
    if (Flag(row, "not_read")) {
      ++result.notRead;
      continue;
    }
    if (Text(row, "result") == "not checked") continue;
    result.failed.push_back(name);
  }
}

}  // namespace

std::vector<std::string> JobRunner::CommandOf(const BatchJob& job) const {
  std::vector<std::string> argv = {mySettings.tool, CommandName(job.command)};
  argv.insert(argv.end(), job.paths.begin(), job.paths.end());
  // A stamp's report is the check of what it wrote.
  if (job.command == Command::Stamp) argv.push_back("--check");
  argv.push_back("--json");
  if (mySettings.junit) {
    argv.push_back("--junit");
    argv.push_back(JobJunitFile(mySettings.jobsFolder, job.row).string());
  }
  if (mySettings.csv) {
    argv.push_back("--csv");
    argv.push_back(JobCsvFile(mySettings.jobsFolder, job.row).string());
  }
  const std::vector<std::string> options = mySettings.job.JobArguments(
      job.command,
      fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".html"));
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

JobResult JobRunner::Run(const BatchJob& job, bool& stopped) const {
  stopped = false;
  JobResult result;
  result.row = job.row;
  result.command = job.command;
  result.inputs = job.inputs;
  RemoveEarlierFiles(mySettings.jobsFolder, job.row);
  result.digests = DigestsOf(job.paths);
  if (!job.error.empty()) {
    result.verdict = "error";
    result.error = job.error;
    return result;
  }
  const fs::path report =
      fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".json");
  const fs::path log =
      fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".log");
  const ChildRun run = ChildRun::Run(
      CommandOf(job), Scratch(report).string(), Scratch(log).string(),
      job.timeout.value_or(mySettings.job.timeout), myStop);
  result.seconds = run.seconds;
  stopped = run.end == ChildRun::End::Stopped;
  const std::string said = FileText(Scratch(log));
  Keep(Scratch(report), report);
  Keep(Scratch(log), log);
  if (run.end != ChildRun::End::Exited || run.code > 1) {
    const std::string line = LastLine(said);
    result.verdict = "error";
    result.error = run.Status() + (line.empty() ? "" : ": " + line);
    return result;
  }
  const std::string judged = FileText(report);
  ReadReport(judged, said, result);
  result.partFiles = PartFilesIn(judged);
  // A stamp's second file is the one it wrote: its digest is taken after.
  if (job.command == Command::Stamp) result.digests = DigestsOf(job.paths);
  return result;
}

}  // namespace idcard
