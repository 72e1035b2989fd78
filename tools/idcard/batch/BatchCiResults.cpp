/*
 * Gathers what the jobs of a batch left in the jobs folder into one JUnit file and one CSV file.
 * The list of results leads: its order is the order of suites and rows, and each job's file is
 * found by its row number. A job in error is told from its result alone. The jobs must have ended
 * before this runs, as their files are read back here.
 */
#include "batch/BatchCiResults.h"

#include <fstream>
#include <sstream>
#include <string>

#include "print/CiResults.h"

namespace idcard {

namespace fs = std::filesystem;

namespace {

// Copied suites and error suites both take this name, so a job is found under the same one however
// it ended.
std::string JobName(const JobResult& result) {
  return "row " + std::to_string(result.row) + ": " +
         CommandName(result.command) + " " + result.InputsText();
}

// The job's own suite, named for the batch; false where it left none.
bool AddJobSuite(pugi::xml_node root, const JobResult& result,
                 const fs::path& file) {
  pugi::xml_document job;
  // A file that is absent or does not parse counts as no suite. Nothing has been added to root by
  // then, so the caller can still add an error suite without naming the job twice.
  if (!job.load_file(file.c_str())) return false;
  const pugi::xml_node suite = job.child("testsuites").child("testsuite");
  if (!suite) return false;
  // The job's verdict case, where it has one, came with it: its rules
  // were the batch's.
  pugi::xml_node copy = root.append_copy(suite);
  copy.attribute("name").set_value(JobName(result).c_str());
  return true;
}

std::string JunitOf(const std::vector<JobResult>& results,
                    const fs::path& jobsFolder) {
  pugi::xml_document document;
  const pugi::xml_node root = AddJunitRoot(document, "idcard batch");
  for (const JobResult& result : results) {
    // A job in error skips its file even if it left one. For the others AddJobSuite does the
    // adding itself, and the error suite below is reached only when it returns false.
    if (result.verdict != "error" &&
        AddJobSuite(root, result, JobJunitFile(jobsFolder, result.row)))
      continue;
    AddJunitErrorSuite(root, JobName(result),
                       result.verdict == "error"
                           ? result.error
                           : "the job left no JUnit results");
  }
  return JunitText(document);
}

std::string FileText(const fs::path& path) {
  // Binary mode keeps each "\r\n" as it is on every platform; JobCsvRows looks for that pair.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The job's rows, each line after the job's own fields; its header left
// out. Cells hold no line ends, so that lines are records.
std::string JobCsvRows(const JobResult& result, const fs::path& jobsFolder) {
  std::vector<std::string> job = {std::to_string(result.row),
                                  CommandName(result.command),
                                  result.InputsText()};
  if (result.verdict == "error") {
    // Three job fields, five empty cells, then the result and details make the ten columns of
    // CsvOf's header.
    for (int i = 0; i < 5; ++i) job.emplace_back();
    job.insert(job.end(), {"error", result.error});
    return CsvLine(job);
  }
  std::string prefix = CsvLine(job);
  // CsvLine ends its line with "\r\n"; without those two characters the job's fields can stand
  // before a row's own.
  prefix.resize(prefix.size() - 2);
  const std::string text = FileText(JobCsvFile(jobsFolder, result.row));
  std::string rows;
  // The first line end closes the header. With "h\r\na\r\nb\r\n" start is 1 and end 4, so the
  // three characters from 3 are "a\r\n", line end included; the next turn takes "b\r\n", and then
  // start + 2 is the size and the loop stops.
  std::size_t start = text.find("\r\n");
  while (start != std::string::npos && start + 2 < text.size()) {
    const std::size_t end = text.find("\r\n", start + 2);
    // A last line without its line end is left out.
    if (end == std::string::npos) break;
    rows += prefix + "," + text.substr(start + 2, end - start);
    start = end;
  }
  return rows;
}

std::string CsvOf(const std::vector<JobResult>& results,
                  const fs::path& jobsFolder) {
  std::string text =
      CsvLine({"row", "command", "inputs", "element", "property", "expected",
               "actual", "deviation", "result", "details"});
  for (const JobResult& result : results)
    text += JobCsvRows(result, jobsFolder);
  return text;
}

}  // namespace

fs::path JobJunitFile(const fs::path& jobsFolder, int row) {
  return jobsFolder / (std::to_string(row) + ".junit.xml");
}

fs::path JobCsvFile(const fs::path& jobsFolder, int row) {
  return jobsFolder / (std::to_string(row) + ".csv");
}

int WriteBatchCiResults(const BatchOptions& options,
                        const std::vector<JobResult>& results,
                        const fs::path& jobsFolder) {
  if (options.junit) {
    // A status other than 0 returns at once, so the CSV is not tried after a failed JUnit file.
    if (const int status =
            WriteCiFile(*options.junit, JunitOf(results, jobsFolder)))
      return status;
  }
  if (options.csv) return WriteCiFile(*options.csv, CsvOf(results, jobsFolder));
  return 0;
}

}  // namespace idcard
