#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_REPORTSET_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_REPORTSET_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace idcard {

// The reports of one run, whole or absent. Each report is written into a
// private scratch folder inside the output folder; Commit moves them all
// into place once every one was written and closed (a rename, so a symlink
// at a report's name is replaced, never written through). Until then an
// error, the set's end, or SIGINT, SIGTERM or SIGHUP removes everything the
// run made, and only that: the reports an earlier run left stay as they
// were. One set at a time in a process.
class ReportSet {
 public:
  ReportSet();
  ~ReportSet();
  ReportSet(const ReportSet&) = delete;
  ReportSet& operator=(const ReportSet&) = delete;

  // Makes the scratch folder inside out, making out first when it is
  // missing. On failure gives false with a one-line cause in error.
  bool Open(const std::filesystem::path& out, std::string& error);

  // Runs write() with the scratch copy of folder (relative to out; empty
  // for out itself) as the current directory. write() must leave the report
  // fileName there and give true when it wrote it whole.
  bool Write(const std::filesystem::path& folder,
             const std::filesystem::path& fileName,
             const std::function<bool()>& write, std::string& error);

  // Moves every report into place: all of them, or none and false.
  bool Commit(std::string& error);

 private:
  struct Report {
    std::filesystem::path written;  // in the scratch folder
    std::filesystem::path target;   // its place in the output folder
  };
  bool MakeFolder(const std::filesystem::path& folder, std::string& error);

  std::filesystem::path myOut;
  std::filesystem::path myScratch;
  std::vector<Report> myReports;
};

// Writes text to file through a set of its own: the file whole or absent.
// On failure gives false with a one-line cause in error.
bool WriteWholeFile(const std::filesystem::path& file, const std::string& text,
                    std::string& error);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_REPORTSET_H_
