/*
 * Looks for an assembly's missing part files in the search folders and gathers the whole set in a
 * temporary folder of symbolic links. Find records its matches in myFound, which Linked and
 * PartFiles read, so it has to run first. The temporary folder lasts as long as the object.
 */
#include "run/SearchPaths.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

namespace idcard {

namespace fs = std::filesystem;

namespace {

// A name the assembly gives a part file that stays under a folder: no root,
// no way up.
bool StaysUnder(const fs::path& name) {
  // A rooted name joined to a folder would replace that folder instead of going under it.
  if (name.empty() || name.has_root_path()) return false;
  for (const fs::path& step : name) {
    if (step == "..") return false;
  }
  return true;
}

// Links at, under name in folder, to target, its folders made.
bool Link(const fs::path& folder, const std::string& name,
          const fs::path& target, std::string& error) {
  std::error_code code;
  const fs::path at = folder / name;
  fs::create_directories(at.parent_path(), code);
  // The target is made absolute because a relative link is resolved from the folder the link is
  // in, not from the working directory.
  if (!code) fs::create_symlink(fs::absolute(target, code), at, code);
  if (code)
    error = "cannot link " + name + " for --search-path: " + code.message();
  return !code;
}

}  // namespace

SearchPaths::SearchPaths(std::vector<fs::path> folders)
    : myFolders(std::move(folders)) {}

SearchPaths::~SearchPaths() {
  std::error_code ignored;
  // Removes the links but not the files they point to; errors are dropped, as a destructor should
  // not throw.
  if (!myScratch.empty()) fs::remove_all(myScratch, ignored);
}

std::vector<std::string> SearchPaths::Find(const StepPart& part) {
  std::vector<std::string> found;
  myFound.clear();
  for (const std::string& name : part.missingFiles) {
    if (!StaysUnder(name)) continue;
    for (const fs::path& folder : myFolders) {
      std::error_code code;
      if (!fs::is_regular_file(folder / name, code)) continue;
      myFound.emplace_back(name, folder / name);
      found.push_back(name + " in " + folder.string());
      // The first folder that holds the name wins, so the order of the folders matters.
      break;
    }
  }
  return found;
}

std::vector<std::string> SearchPaths::PartFiles(const std::string& path,
                                                const StepPart& part) const {
  std::vector<std::string> files;
  for (const std::string& name : part.externalFiles) {
    fs::path at = fs::path(path).parent_path() / name;
    for (const auto& [found, where] : myFound) {
      if (found == name) at = where;
    }
    files.push_back(at.string());
  }
  return files;
}

fs::path SearchPaths::Linked(const std::string& path, const StepPart& part,
                             std::string& error) {
  std::error_code code;
  const fs::path temporary = fs::temp_directory_path(code);
  std::string folder = (temporary / "idcard-search-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, which is why folder is a
  // modifiable string.
  if (code || mkdtemp(folder.data()) == nullptr) {
    error = "cannot make a folder for --search-path in the temporary folder";
    return {};
  }
  // Kept before the first link is made, so that the destructor also removes a folder left half
  // filled by a failure.
  myScratch = folder;
  const fs::path assembly = fs::path(path).filename();
  const fs::path beside = fs::absolute(path, code).parent_path();
  if (!Link(myScratch, assembly.string(), path, error)) return {};
  for (const std::string& name : part.externalFiles) {
    if (StaysUnder(name) && !Link(myScratch, name, beside / name, error))
      return {};
  }
  for (const auto& [name, at] : myFound) {
    if (!Link(myScratch, name, at, error)) return {};
  }
  return myScratch / assembly;
}

}  // namespace idcard
