/*
 * Sorts out a path by its file status before it is opened, stopping at the first refusal; error is
 * left untouched when the file is accepted.
 */
#include "read/step/InputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace idcard {

bool IsReadableFile(const std::string& path, std::string& error) {
  struct stat info;
  // stat follows symbolic links, so a link is judged by what it points to.
  if (stat(path.c_str(), &info) != 0) {
    error = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "is a folder, not a STEP file";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
    return false;
  }
  if (access(path.c_str(), R_OK) != 0) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace idcard
