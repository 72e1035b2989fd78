/*
 * Keeps job results as lines of text in one file, where a line counts only once its line end is
 * there. Open and ReadAll both go through WholeLines, so a last line cut short is dropped alike
 * when appending resumes and when results are read back. Append needs an Open that succeeded; the
 * static ReadAll and Rewrite work on a path alone.
 */
#include "batch/ResultsFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "part/ReportSet.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The text of path up to its last line end.
bool WholeLines(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  // "a\nb" keeps "a\n"; a text without a line end becomes empty.
  text.erase(text.find_last_of('\n') == std::string::npos
                 ? 0
                 : text.find_last_of('\n') + 1);
  return true;
}

}  // namespace

ResultsFile::~ResultsFile() {
  if (myFile != nullptr) std::fclose(myFile);
}

bool ResultsFile::Open(const std::string& path, std::string& error) {
  std::error_code code;
  if (fs::exists(path, code)) {
    std::string text;
    if (!WholeLines(path, text))
      return error = path + ": cannot be read", false;
    // The text was read as binary, so its size is the byte length to keep. Without the cut the
    // next Append would run on from the unfinished line and make one broken line of the two.
    fs::resize_file(path, text.size(), code);
    if (code) return error = path + ": " + code.message(), false;
  }
  myFile = std::fopen(path.c_str(), "a");
  if (myFile == nullptr)
    return error = path + ": " + std::strerror(errno), false;
  return true;
}

bool ResultsFile::Append(const JobResult& result, std::string& error) {
  const std::string line = result.Line() + "\n";
  // Each step needs the one before: fwrite fills the stream's buffer, fflush hands it to the
  // system, fsync waits for the disk.
  if (std::fwrite(line.data(), 1, line.size(), myFile) != line.size() ||
      std::fflush(myFile) != 0 || fsync(fileno(myFile)) != 0)
    return error = std::string("results.jsonl: ") + std::strerror(errno), false;
  return true;
}

bool ResultsFile::ReadAll(const std::string& path,
                          std::vector<JobResult>& results, std::string& error) {
  std::string text;
  if (!WholeLines(path, text)) return error = path + ": cannot be read", false;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    JobResult result;
    if (!JobResult::FromLine(line, result)) {
      return error = path + ": line " + std::to_string(number) +
                     " is not a job's result",
             false;
    }
    // Results go after those the caller passed in, and the ones before a bad line stay there on
    // failure.
    results.push_back(result);
  }
  return true;
}

bool ResultsFile::Rewrite(const std::string& path,
                          const std::vector<JobResult>& results,
                          std::string& error) {
  std::string text;
  for (const JobResult& result : results) text += result.Line() + "\n";
  return WriteWholeFile(path, text, error);
}

}  // namespace idcard
