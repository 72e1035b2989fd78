/*
 * Builds the tests that option values must pass and attaches them to CLI11 options. A ValueNeed
 * pairs wording with a test, and Needs turns a failed test into a UsageError made from that
 * wording. Whole numbers and both halves of a shard go through WholeInt, so they share one notion
 * of a valid integer.
 */
#include "run/options/OptionChecks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "part/NumberText.h"

namespace idcard {

namespace {

bool WholeInt(const std::string& text, int least, int& value) {
  char* end = nullptr;
  // strtol sets errno on overflow but doesn't clear it on success, so a stale ERANGE would refuse
  // a good number.
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  // Refuses text with no digits, trailing characters ("4x") or a value outside least..INT_MAX;
  // value is then left untouched.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE ||
      number < least || number > INT_MAX)
    return false;
  value = static_cast<int>(number);
  return true;
}

// Only text is lowercased, so end must be given in lower case: "A.STP" matches ".stp".
bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) return false;
  return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                    [](char a, char b) {
                      return a == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

ValueNeed Tolerance() {
  return {"a finite number, 0 or more", [](const std::string& text) {
            double value = 0.0;
            return ReadFiniteNumber(text, value) && value >= 0.0;
          }};
}

ValueNeed WholeNumber(int least) {
  return {"a whole number, " + std::to_string(least) + " or more",
          [least](const std::string& text) {
            int value = 0;
            return WholeInt(text, least, value);
          }};
}

ValueNeed Seconds() {
  return {"a number of seconds, more than 0", [](const std::string& text) {
            double value = 0.0;
            return ReadFiniteNumber(text, value) && value > 0.0;
          }};
}

// Splits at the first slash, so "1/2/3" fails on "2/3". For "2/2" both numbers are stored before
// index < count refuses it: use them only on true.
bool ReadShard(const std::string& text, int& index, int& count) {
  const std::size_t slash = text.find('/');
  return slash != std::string::npos &&
         WholeInt(text.substr(0, slash), 0, index) &&
         WholeInt(text.substr(slash + 1), 1, count) && index < count;
}

ValueNeed ShardOfN() {
  return {"I/N, 0 <= I < N", [](const std::string& text) {
            int index = 0, count = 0;
            return ReadShard(text, index, count);
          }};
}

ValueNeed Named(const std::string& words) {
  return {words, [](const std::string& text) { return !text.empty(); }};
}

ValueNeed ExistingFolder() {
  return {"a folder that is there", [](const std::string& text) {
            std::error_code code;
            return std::filesystem::is_directory(text, code);
          }};
}

CLI::Option* Needs(CLI::Option* option, const ValueNeed& need) {
  // The message and the test are copied into the validator, which runs at parsing, when need may
  // be gone.
  const std::string refusal = option->get_name() + " needs " + need.words;
  const auto test = need.test;
  return option->check(CLI::Validator(
      [test, refusal](std::string& value) -> std::string {
        // Throwing carries this exact message out; a returned string would become CLI11's own
        // validation error.
        if (!test(value)) throw UsageError(refusal);
        return std::string();
      },
      ""));
}

bool IsPartWord(const std::string& word) {
  std::error_code code;
  return std::filesystem::exists(word, code) || EndsWith(word, ".stp") ||
         EndsWith(word, ".step") || EndsWith(word, ".txt");
}

// Tries one significant digit with an exponent, and keeps it only if it is exact and shorter than
// %g. 0.0001 gives "1e-4"; 600 stays, as "6e2" is no shorter; 0.25 stays, as "2e-1" reads back as
// 0.2.
std::string NumberWords(double value) {
  char plain[32], exponent[32];
  std::snprintf(plain, sizeof plain, "%g", value);
  std::snprintf(exponent, sizeof exponent, "%.0e", value);
  // 1e-04 as 1e-4, 6e+02 as 6e2.
  std::string compact = exponent;
  const std::size_t e = compact.find('e');
  if (e != std::string::npos) {
    std::size_t digits = e + 1;
    if (compact[digits] == '+') compact.erase(digits, 1);
    if (compact[digits] == '-') ++digits;
    while (digits + 1 < compact.size() && compact[digits] == '0')
      compact.erase(digits, 1);
  }
  double back = 0.0;
  const bool exact = ReadFiniteNumber(compact, back) && back == value;
  return exact && compact.size() < std::string(plain).size() ? compact : plain;
}

}  // namespace idcard
