#ifndef PYXIDCARDMODEL_INTERNAL_FIXEDNOTATION_H_
#define PYXIDCARDMODEL_INTERNAL_FIXEDNOTATION_H_

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

// The longest text of a measure: a sign, the 309 digits of DBL_MAX, the
// point and six decimals.
constexpr std::size_t kFixedTextMax = 1 + 309 + 1 + 6;

// Writes value at out as the C library's "%lf" does: six decimals, correctly
// rounded, without the cost of parsing a format. Infinities and NaNs are left
// to the C library, as their spelling differs between platforms. out has room
// for kFixedTextMax characters; gives the end of the text, not NUL-terminated.
inline char* FormatFixed(char* out, double value) {
  if (std::isfinite(value)) {
    return std::to_chars(out, out + kFixedTextMax, value,
                         std::chars_format::fixed, 6)
        .ptr;
  }
  const int length = std::snprintf(out, kFixedTextMax, "%lf", value);
  return out + std::clamp(length, 0, static_cast<int>(kFixedTextMax) - 1);
}

#endif  // PYXIDCARDMODEL_INTERNAL_FIXEDNOTATION_H_
