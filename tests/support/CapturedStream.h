/*
 * Owns a std::tmpfile, which the system removes once the destructor closes it, and hands its FILE*
 * to code that prints.
 */
#ifndef PYXIDCARDMODEL_TESTS_SUPPORT_CAPTUREDSTREAM_H_
#define PYXIDCARDMODEL_TESTS_SUPPORT_CAPTUREDSTREAM_H_

#include <cstdio>
#include <string>

// A temporary binary stream whose bytes a test reads back.
class CapturedStream {
 public:
  CapturedStream() : _File(std::tmpfile()) {}
  ~CapturedStream() {
    if (_File != nullptr) std::fclose(_File);
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  FILE* file() const { return _File; }

  std::string Contents() const {
    std::fflush(_File);
    // Reading starts from the first byte whatever was written last, and ends at end of file, so
    // later writes append.
    std::rewind(_File);
    std::string bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, _File)) > 0) {
      bytes.append(buffer, n);
    }
    return bytes;
  }

 private:
  FILE* _File;
};

#endif  // PYXIDCARDMODEL_TESTS_SUPPORT_CAPTUREDSTREAM_H_
