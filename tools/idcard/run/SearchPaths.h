#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_RUN_SEARCHPATHS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_RUN_SEARCHPATHS_H_

#include <filesystem>
#include <string>
#include <vector>

#include "part/StepPart.h"

namespace idcard {

// --search-path: the part files of an assembly that are not beside it,
// looked for by the name the assembly gives them in each folder in turn.
// The reader finds part files beside the assembly alone, so the assembly is
// read again from a scratch folder of links that puts every file it names
// beside it: the assembly, the files found beside it, those found elsewhere.
class SearchPaths {
 public:
  explicit SearchPaths(std::vector<std::filesystem::path> folders);
  ~SearchPaths();
  SearchPaths(const SearchPaths&) = delete;
  SearchPaths& operator=(const SearchPaths&) = delete;

  // The files part misses that a folder holds, each as "NAME in FOLDER";
  // empty when none is found.
  std::vector<std::string> Find(const StepPart& part);

  // The scratch folder of links for the assembly at path, read as part;
  // gives the assembly's link, or an empty path with the cause in error.
  // Call after Find.
  std::filesystem::path Linked(const std::string& path, const StepPart& part,
                               std::string& error);

  // Where each part file of the assembly at path, read as part, was read
  // from: where a folder held it, else beside path. Call after Find.
  std::vector<std::string> PartFiles(const std::string& path,
                                     const StepPart& part) const;

 private:
  std::vector<std::filesystem::path> myFolders;
  std::vector<std::pair<std::string, std::filesystem::path>> myFound;
  std::filesystem::path myScratch;  // removed with this
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_RUN_SEARCHPATHS_H_
