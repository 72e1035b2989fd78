#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_OUTPUTFOLDER_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_OUTPUTFOLDER_H_

#include <filesystem>
#include <optional>
#include <string>

namespace idcard {

// The one rule for where an output may go, so that a mistyped path makes
// nothing: an output file goes only into a folder that is there (or into
// the folder of reports the run makes); a folder of reports (--out DIR) is
// made where its parent is there, and the folders missing above it only
// inside the current folder (--out out/bracket in a fresh clone).

// Why file cannot be written for want of its folder, "no folder F to write
// it in"; empty when the folder is there or is made, the folder of reports
// the run makes.
std::string MissingFolderOf(const std::filesystem::path& file,
                            const std::optional<std::filesystem::path>& made);

// Why the folder of reports folder cannot be made, naming the highest
// folder missing above it; empty when it is there or may be made.
std::string UnmakeableFolder(const std::filesystem::path& folder);

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_OUTPUTFOLDER_H_
