#include "batch/JobRunner.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "batch/ChildRun.h"
#include "batch/JsonValue.h"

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

void Keep(const fs::path& scratch, const fs::path& file) {
  std::error_code code;
  if (fs::file_size(scratch, code) == 0 && !code) {
    fs::remove(scratch, code);
  } else {
    fs::rename(scratch, file, code);
  }
}

}  // namespace

std::vector<std::string> JobRunner::CommandOf(const BatchJob& job) const {
  std::vector<std::string> argv = {mySettings.tool, CommandName(job.command)};
  argv.insert(argv.end(), job.paths.begin(), job.paths.end());
  argv.insert(argv.end(),
              {"--json", "--threads", std::to_string(mySettings.threads)});
  if (mySettings.shape && job.command == Command::Compare)
    argv.push_back("--shape");
  if (mySettings.html) {
    argv.push_back("--html");
    argv.push_back(
        (fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".html"))
            .string());
  }
  argv.insert(argv.end(), mySettings.options.begin(), mySettings.options.end());
  return argv;
}

JobResult JobRunner::Run(const BatchJob& job, bool& stopped) const {
  stopped = false;
  JobResult result;
  result.row = job.row;
  result.command = job.command;
  result.inputs = job.inputs;
  if (!job.error.empty()) {
    result.verdict = "error";
    result.error = job.error;
    return result;
  }
  const fs::path report =
      fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".json");
  const fs::path log =
      fs::path(mySettings.jobsFolder) / (std::to_string(job.row) + ".log");
  const ChildRun run =
      ChildRun::Run(CommandOf(job), Scratch(report).string(),
                    Scratch(log).string(), mySettings.timeout, myStop);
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
  Judge(FileText(report), said, result);
  return result;
}

void JobRunner::Judge(const std::string& report, const std::string& log,
                      JobResult& result) const {
  JsonValue json;
  const bool parsed = JsonValue::Parse(report, json);
  const JsonValue& verdict = json["verdict"];
  if (!parsed || verdict.kind != JsonValue::Kind::String ||
      json["rows"].kind != JsonValue::Kind::Array) {
    const std::string line = LastLine(log);
    result.verdict = "error";
    result.error =
        "its report is not the tool's JSON" + (line.empty() ? "" : ": " + line);
    return;
  }
  result.verdict = verdict.text;
  for (const JsonValue& row : json["rows"].items) {
    ++result.rows;
    if (row["ok"].boolean) continue;
    result.failed.push_back(row["element"].text + " " + row["property"].text);
  }
  if (result.verdict == "unchecked" && mySettings.requireProperties) {
    result.verdict = "fail";
    result.failed.push_back("no validation properties");
  }
}
