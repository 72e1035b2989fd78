#ifndef PYXIDCARDMODEL_TESTS_SUPPORT_SCRATCHFOLDER_H_
#define PYXIDCARDMODEL_TESTS_SUPPORT_SCRATCHFOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#if defined(_WIN32)
#include <process.h>
inline int ProcessNumber() { return _getpid(); }
#else
#include <unistd.h>
inline int ProcessNumber() { return static_cast<int>(getpid()); }
#endif

// A fresh folder that is the current directory while it lives, since reports
// go to the current directory. Its name holds the process's number, so that
// test programs running side by side keep apart.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : _Path(std::filesystem::temp_directory_path() /
              ("pyx-" + std::to_string(ProcessNumber()) + "-" + name)),
        _Previous(std::filesystem::current_path()) {
    std::filesystem::remove_all(_Path);
    std::filesystem::create_directories(_Path);
    std::filesystem::current_path(_Path);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(_Previous);
    std::filesystem::remove_all(_Path);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return _Path; }

  // A name for the running test's folder: the prefix, then the test's name.
  static std::string ForThisTest(const char* prefix) {
    return std::string(prefix) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }

 private:
  std::filesystem::path _Path;
  std::filesystem::path _Previous;
};

// The bytes of a file, or "" when it cannot be read.
inline std::string ReadFileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Report files are text: on Windows each line feed reaches the file as CR LF.
inline std::string AsReportFile(const std::string& text) {
#if defined(_WIN32)
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
#else
  return text;
#endif
}

#endif  // PYXIDCARDMODEL_TESTS_SUPPORT_SCRATCHFOLDER_H_
