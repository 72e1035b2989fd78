#ifndef PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILEDIGEST_H_
#define PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILEDIGEST_H_

#include <cstdint>
#include <string>

namespace idcard {

// What names an input in the audit trail: its size and its SHA-256, so that
// a verdict stays tied to the very bytes it judged.
struct FileDigest {
  std::uintmax_t bytes = 0;
  std::string sha256;  // 64 lower-case hex digits

  // The digest of the file at path, read in blocks; false, with the cause in
  // error, when it cannot be read.
  static bool Of(const std::string& path, FileDigest& digest,
                 std::string& error);
};

}  // namespace idcard

#endif  // PYXIDCARDMODEL_TOOLS_IDCARD_PART_FILEDIGEST_H_
