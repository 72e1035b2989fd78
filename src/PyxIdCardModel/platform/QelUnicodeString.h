#ifndef PYXIDCARDMODEL_PLATFORM_QELUNICODESTRING_H_
#define PYXIDCARDMODEL_PLATFORM_QELUNICODESTRING_H_

#include <PyxIdCardModel/platform/QelAllocator.h>
#include <PyxIdCardModel/platform/QelExport.h>

#include <string>
#include <utility>

// The framework's Unicode string.
//
// Narrow text handed in is read as UTF-8; a byte that does not form valid
// UTF-8 is taken as the Windows-1252 character of that code, and a null
// pointer gives the empty string. The 8-bit text handed out by ConvertToChar
// (and operator const char*) is Windows-1252, with '?' for a character it
// cannot represent. ASCII passes through unchanged in both directions.
//
// Operations that copy text throw std::bad_alloc when no memory can be had and
// then leave the string as it was.
class QEL_API QelUnicodeString {
 public:
  QelUnicodeString() noexcept;
  QelUnicodeString(const char* text);  // NOLINT: implicit by design
  QelUnicodeString(const QelUnicodeString& other);
  QelUnicodeString(QelUnicodeString&& other) noexcept
      : _Text(std::move(other._Text)) {
    other._Text.clear();
  }
  ~QelUnicodeString() = default;

  QelUnicodeString& operator=(const QelUnicodeString& other);
  QelUnicodeString& operator=(QelUnicodeString&& other) noexcept {
    if (this != &other) QelUnicodeString(std::move(other)).Swap(*this);
    return *this;
  }
  QelUnicodeString& operator=(const char* text);

  // A new string: this text followed by the given one.
  QelUnicodeString operator+(const char* text) const;
  // 0 when both texts are equal, 1 otherwise.
  int operator!=(const QelUnicodeString& other) const;

  // Equal texts give equal keys.
  unsigned int ComputeHashKey() const;

  // NUL-terminated Windows-1252 text, valid while this string lives unchanged.
  const char* ConvertToChar() const;
  operator const char*() const;  // NOLINT: implicit by design
  // NUL-terminated UTF-8 text, valid while this string lives unchanged.
  const char* ConvertToUTF8() const;

  void Swap(QelUnicodeString& other) noexcept { _Text.swap(other._Text); }

 private:
  using Text =
      std::basic_string<char, std::char_traits<char>, QelAllocator<char>>;

  explicit QelUnicodeString(Text utf8);

  // The UTF-8 text; when it is not ASCII, followed by a NUL and its
  // Windows-1252 form, so that one buffer holds both. Both forms follow from
  // the text, so comparing or hashing the whole buffer compares the text.
  Text _Text;
};

QEL_API QelUnicodeString operator+(const char* text,
                                   const QelUnicodeString& string);

#endif  // PYXIDCARDMODEL_PLATFORM_QELUNICODESTRING_H_
