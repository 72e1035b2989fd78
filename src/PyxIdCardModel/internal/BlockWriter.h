#ifndef PYXIDCARDMODEL_INTERNAL_BLOCKWRITER_H_
#define PYXIDCARDMODEL_INTERNAL_BLOCKWRITER_H_

#include <PyxIdCardModel/internal/FixedNotation.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>

// Report text gathered in a block of its own and handed to a stream in large
// writes, where a formatted write per field would cost most of a report.
// Nothing is allocated. Flush hands over what is left; text still gathered
// when the writer ends is lost.
class BlockWriter {
 public:
  explicit BlockWriter(FILE* stream) noexcept : _Stream(stream) {}
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Appends each part in turn: text as it is, an int as "%d" and a double as
  // "%lf" would print them.
  template <typename... Parts>
  void Write(const Parts&... parts) {
    (Put(parts), ...);
  }

  // Hands the gathered text to the stream; true when every write so far has
  // succeeded.
  bool Flush() {
    Send(_Block, _Used);
    _Used = 0;
    return !_Failed;
  }

 private:
  static constexpr std::size_t kCapacity = 8192;
  static constexpr std::size_t kIntTextMax = 11;  // "-2147483648"

  void Put(const char* text) {
    const std::size_t length = std::strlen(text);
    MakeRoom(length);
    if (length > kCapacity) {
      Send(text, length);
      return;
    }
    std::memcpy(_Block + _Used, text, length);
    _Used += length;
  }
  void Put(int value) {
    MakeRoom(kIntTextMax);
    char* end = std::to_chars(_Block + _Used, _Block + kCapacity, value).ptr;
    _Used = static_cast<std::size_t>(end - _Block);
  }
  void Put(double value) {
    MakeRoom(kFixedTextMax);
    _Used =
        static_cast<std::size_t>(FormatFixed(_Block + _Used, value) - _Block);
  }

  void MakeRoom(std::size_t length) {
    if (kCapacity - _Used < length) Flush();
  }
  void Send(const char* bytes, std::size_t length) {
    if (length > 0 && std::fwrite(bytes, 1, length, _Stream) != length) {
      _Failed = true;
    }
  }

  FILE* _Stream;
  std::size_t _Used = 0;
  bool _Failed = false;
  char _Block[kCapacity];
};

#endif  // PYXIDCARDMODEL_INTERNAL_BLOCKWRITER_H_
