#include <PyxIdCardModel/platform/QelUnicodeString.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Code points of Windows-1252 bytes 0x80..0x9F. The five bytes that the code
// page leaves undefined stand for the C1 control of the same code, so that
// they survive a round trip.
const char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
  return byte;
}

char CodePointToWindows1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    return static_cast<char>(code);
  }
  for (unsigned i = 0; i < 32; ++i) {
    if (kWindows1252High[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at text[0], or 0 when it is not one.
// Overlong forms, surrogates and code points above U+10FFFF are not valid.
std::size_t ValidSequenceLength(const unsigned char* text) {
  const unsigned char lead = text[0];
  if (lead >= 0xC2 && lead <= 0xDF) return IsContinuation(text[1]) ? 2 : 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(text[i])) return 0;
  }
  return length;
}

template <typename Text>
void AppendUtf8(Text& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Valid UTF-8 is kept; every other byte becomes its Windows-1252 character.
// Runs of ASCII are copied whole. Returns whether all of it was ASCII.
template <typename Text>
bool AppendNormalized(Text& out, const char* text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  bool ascii = true;
  for (;;) {
    const unsigned char* run = bytes;
    while (*bytes != 0 && *bytes < 0x80) ++bytes;
    out.append(reinterpret_cast<const char*>(run),
               static_cast<std::size_t>(bytes - run));
    if (*bytes == 0) return ascii;
    ascii = false;
    const std::size_t length = ValidSequenceLength(bytes);
    if (length != 0) {
      out.append(reinterpret_cast<const char*>(bytes), length);
      bytes += length;
    } else {
      AppendUtf8(out, Windows1252ToCodePoint(*bytes++));
    }
  }
}

template <typename Text>
bool IsAscii(const Text& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Appends a NUL and the Windows-1252 form of the valid UTF-8 text already
// held, reading it by position as the appends go on in the same buffer.
template <typename Text>
void AppendNarrow(Text& text) {
  const std::size_t size = text.size();
  text.reserve(2 * size + 1);
  text.push_back('\0');
  for (std::size_t at = 0; at < size;) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                                             : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    text.push_back(CodePointToWindows1252(code));
    at += length;
  }
}

}  // namespace

QelUnicodeString::QelUnicodeString() noexcept = default;

QelUnicodeString::QelUnicodeString(Text utf8) : _Text(std::move(utf8)) {
  if (!IsAscii(_Text)) AppendNarrow(_Text);
}

QelUnicodeString::QelUnicodeString(const char* text) {
  if (text == nullptr) return;
  if (!AppendNormalized(_Text, text)) AppendNarrow(_Text);
}

QelUnicodeString::QelUnicodeString(const QelUnicodeString& other) = default;

QelUnicodeString& QelUnicodeString::operator=(const QelUnicodeString& other) {
  if (this != &other) QelUnicodeString(other).Swap(*this);
  return *this;
}

QelUnicodeString& QelUnicodeString::operator=(const char* text) {
  QelUnicodeString(text).Swap(*this);
  return *this;
}

QelUnicodeString QelUnicodeString::operator+(const char* text) const {
  Text joined = ConvertToUTF8();
  if (text != nullptr) AppendNormalized(joined, text);
  return QelUnicodeString(std::move(joined));
}

QelUnicodeString operator+(const char* text, const QelUnicodeString& string) {
  return QelUnicodeString(text) + string.ConvertToUTF8();
}

int QelUnicodeString::operator!=(const QelUnicodeString& other) const {
  return _Text != other._Text ? 1 : 0;
}

unsigned int QelUnicodeString::ComputeHashKey() const {
  std::uint32_t hash = 2166136261U;  // 32-bit FNV-1a
  for (char c : _Text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619U;
  }
  return hash;
}

const char* QelUnicodeString::ConvertToChar() const {
  const char* text = _Text.c_str();
  const std::size_t utf8 = std::strlen(text);
  return utf8 == _Text.size() ? text : text + utf8 + 1;
}

QelUnicodeString::operator const char*() const { return ConvertToChar(); }

const char* QelUnicodeString::ConvertToUTF8() const { return _Text.c_str(); }
