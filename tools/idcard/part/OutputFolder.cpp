#include "part/OutputFolder.h"

#include <system_error>

namespace idcard {

namespace fs = std::filesystem;

namespace {

// The path from the root; empty where it cannot be made so (the current
// folder gone), which the writer then refuses, saying why.
fs::path Whole(const fs::path& path) {
  std::error_code code;
  const fs::path whole = fs::absolute(path, code);
  return code || !whole.is_absolute() ? fs::path() : whole.lexically_normal();
}

bool IsFolder(const fs::path& path) {
  std::error_code code;
  return fs::is_directory(path, code);
}

// Whether path is the folder or inside it, both whole.
bool IsInside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string MissingFolderOf(const fs::path& file,
                            const std::optional<fs::path>& made) {
  const fs::path folder = Whole(file).parent_path();
  if (folder.empty() || IsFolder(folder) || (made && Whole(*made) == folder))
    return "";
  return "no folder " + folder.string() + " to write it in";
}

std::string UnmakeableFolder(const fs::path& folder) {
  const fs::path whole = Whole(folder);
  if (whole.empty() || IsFolder(whole) || IsFolder(whole.parent_path()))
    return "";
  fs::path highest = whole.parent_path();
  while (!IsFolder(highest.parent_path()) && highest != highest.parent_path())
    highest = highest.parent_path();
  std::error_code code;
  const fs::path current = fs::current_path(code);
  if (!code && IsInside(highest, Whole(current))) return "";
  return "no folder " + highest.string() +
         " to make it in (the folders above its own are made inside the "
         "current folder alone)";
}

}  // namespace idcard
