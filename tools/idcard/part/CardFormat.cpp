/*
 * Turns a double into card text, whatever the locale.
 */
#include "part/CardFormat.h"

#include <charconv>

namespace idcard {

namespace card {

std::string Number(double value) {
  char text[32];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminator; ptr marks the end.
  return std::string(text, written.ptr);
}

}  // namespace card

}  // namespace idcard
