// The reports' numbers against the C library's "%lf", value by value: the
// awkward values by name, then thousands of random ones.

#include <PyxIdCardModel/internal/FixedNotation.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Formatted(double value) {
  char text[kFixedTextMax];
  return std::string(text, FormatFixed(text, value));
}

std::string Printed(double value) {
  char text[kFixedTextMax + 1];
  std::snprintf(text, sizeof text, "%lf", value);
  return text;
}

// Formatted and printed alike, with the value's bits to tell a failure by.
void ExpectAsPrinted(double value, const char* name) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  EXPECT_EQ(Formatted(value), Printed(value))
      << name << " (bits 0x" << std::hex << bits << ")";
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Awkward {
  const char* name;
  double value;
};

const Awkward kAwkward[] = {
    // Halves at the seventh decimal, as written (not exact in binary) and
    // exact in binary (ties, which go to the even digit).
    {"0.0000005", 0.0000005},
    {"2.5e-7", 2.5e-7},
    {"1.0000005", 1.0000005},
    {"0.1234565", 0.1234565},
    {"-0.0000005", -0.0000005},
    {"0.0000015", 0.0000015},
    {"2^-7 = 0.0078125", 0.0078125},
    {"3 * 2^-7 = 0.0234375", 0.0234375},
    {"1 + 2^-7", 1.0078125},
    {"-2^-7", -0.0078125},
    {"just below 0.0000005", std::nextafter(0.0000005, 0.0)},
    {"just above 0.0000005", std::nextafter(0.0000005, 1.0)},
    // Rounding up through every digit.
    {"0.9999995", 0.9999995},
    {"9.9999995", 9.9999995},
    {"-2.9999995", -2.9999995},
    {"999999.9999995", 999999.9999995},
    {"0.99999949999", 0.99999949999},
    {"0.99999950001", 0.99999950001},
    // Huge.
    {"1e300", 1e300},
    {"DBL_MAX", DBL_MAX},
    {"-DBL_MAX", -DBL_MAX},
    {"1e22", 1e22},
    {"2^53 + 1 as written", 9007199254740993.0},
    {"123456789012345678", 123456789012345678.0},
    // Tiny, subnormals among them.
    {"1e-300", 1e-300},
    {"DBL_MIN", DBL_MIN},
    {"DBL_TRUE_MIN", DBL_TRUE_MIN},
    {"-DBL_TRUE_MIN", -DBL_TRUE_MIN},
    {"largest subnormal", std::nextafter(DBL_MIN, 0.0)},
    // Zeros, negatives that round to zero, integers and the measures' default.
    {"0", 0.0},
    {"-0", -0.0},
    {"-1e-9", -1e-9},
    {"1", 1.0},
    {"-42", -42.0},
    {"2^32", 4294967296.0},
    {"-9999", -9999.0},
    {"2.5", 2.5},
    {"-1.25", -1.25},
    {"0.1", 0.1},
    // Not finite.
    {"inf", kInf},
    {"-inf", -kInf},
    {"nan", kNaN},
    {"-nan", -kNaN},
};

TEST(FixedNotation, AwkwardValuesAsTheCLibraryPrintsThem) {
  for (const Awkward& c : kAwkward) ExpectAsPrinted(c.value, c.name);
}

TEST(FixedNotation, RandomValuesAsTheCLibraryPrintsThem) {
  std::mt19937_64 random(20261223);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 24);
  std::uniform_int_distribution<long long> micros(-2'000'000'000'000LL,
                                                  2'000'000'000'000LL);
  for (int i = 0; i < 3000; ++i) {
    // Every magnitude the reports meet, and more.
    ExpectAsPrinted(mantissa(random) * std::pow(10.0, exponent(random)),
                    "scaled");
    // Halves at the seventh decimal, where rounding is decided.
    ExpectAsPrinted((static_cast<double>(micros(random)) + 0.5) / 1e6,
                    "half a millionth");
    // Any bit pattern: huge, tiny, subnormal, infinite, NaN.
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    ExpectAsPrinted(any, "bit pattern");
  }
}

}  // namespace
