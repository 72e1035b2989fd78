#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_READOPTIONS_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_READOPTIONS_H_

#include <filesystem>
#include <optional>
#include <vector>

namespace idcard {

// How long a file's read may take by default, in seconds: far more than any
// sound file needs, so that only a read that will not end reaches it.
constexpr double kDefaultReadTimeout = 300.0;

// How every command that reads a part reads it: --threads, --read-timeout
// and --search-path. A batch holds one for its jobs.
struct ReadOptions {
  std::optional<int> threads;            // none: every core
  double timeout = kDefaultReadTimeout;  // seconds a file's read may take
  // Where to look, in this order, for the part files of an assembly that
  // are not beside it.
  std::vector<std::filesystem::path> searchPaths;
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_READOPTIONS_H_
