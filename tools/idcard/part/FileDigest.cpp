/*
 * Hashes a file in one pass of 64 KiB blocks, counting the same bytes that it feeds to the hash.
 */
#include "part/FileDigest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "part/Sha256.h"

namespace idcard {

bool FileDigest::Of(const std::string& path, FileDigest& digest,
                    std::string& error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return error = std::strerror(errno), false;
  Sha256 hash;
  std::uintmax_t bytes = 0;
  char block[1 << 16];
  std::size_t read = 0;
  while ((read = std::fread(block, 1, sizeof block, file.get())) > 0) {
    hash.Add(block, read);
    bytes += read;
  }
  // fread gives 0 both at the end and on an error; ferror tells them apart before digest is
  // written.
  if (std::ferror(file.get())) return error = "cannot be read whole", false;
  digest.bytes = bytes;
  digest.sha256 = hash.HexDigest();
  return true;
}

}  // namespace idcard
