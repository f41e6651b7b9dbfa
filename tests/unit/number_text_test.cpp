#include "console/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace msmatch {
namespace {

std::string textOf(Real value) { return std::string(formatNumber(value).view()); }

struct FormatCase {
  Real value;
  const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class NumberTextTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberTextTable, WritesTheExactText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(textOf(c.value), c.text) << "value " << static_cast<double>(c.value);
}

// Each value is typed as a decimal and held as a Real first.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, NumberTextTable,
    ::testing::Values(
        FormatCase{50.0f, " 50 "}, FormatCase{-5.0f, "-5 "}, FormatCase{0.0f, " 0 "},
        FormatCase{-0.0f, " 0 "}, FormatCase{10.0f, " 10 "}, FormatCase{4.0f, " 4 "},
        FormatCase{0.5f, " .5 "}, FormatCase{255.5f, " 255.5 "},
        FormatCase{2.2f, " 2.200000047683716 "}, FormatCase{35.35534f, " 35.35533905029297 "},
        FormatCase{0.2473412f, " .247341200709343 "}, FormatCase{-0.2473412f, "-.247341200709343 "},
        FormatCase{0.1f, " .1000000014901161 "}, FormatCase{0.0625f, " 6.25E-002 "},
        FormatCase{.031f, " 3.099999949336052E-002 "},
        FormatCase{.0014f, " 1.39999995008111E-003 "},
        FormatCase{1E-05f, " 9.999999747378752E-006 "},
        FormatCase{-1E-05f, "-9.999999747378752E-006 "}, FormatCase{1234567.0f, " 1234567 "},
        FormatCase{12345678.0f, " 12345678 "}, FormatCase{123456789.0f, " 123456792 "},
        FormatCase{1.5E+12f, " 1500000026624 "}, FormatCase{1E+16f, " 1.000000027256422E+016 "},
        FormatCase{3.4E+38f, " 3.399999952144364E+038 "},
        FormatCase{0.0123f, " 1.229999959468842E-002 "}));

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, NumberTextTable,
    ::testing::Values(
        // ties at the sixteenth digit go to the even digit, down and up
        FormatCase{128.00006103515625f, " 128.0000610351562 "},
        FormatCase{1.0000152587890625f, " 1.000015258789062 "},
        FormatCase{1.0000457763671875f, " 1.000045776367188 "},
        // either side of 0.1 and of 10^16, where the form changes
        FormatCase{std::nextafter(0.1f, 0.0f), " 9.999999403953552E-002 "},
        FormatCase{std::nextafter(1E+16f, 0.0f), " 9999999198822400 "},
        FormatCase{std::nextafter(1.0f, 0.0f), " .9999999403953552 "},
        FormatCase{16777216.0f, " 16777216 "}, FormatCase{8388607.5f, " 8388607.5 "},
        // largest and smallest magnitudes, subnormals by the same rule
        FormatCase{std::numeric_limits<Real>::max(), " 3.402823466385289E+038 "},
        FormatCase{-std::numeric_limits<Real>::max(), "-3.402823466385289E+038 "},
        FormatCase{std::numeric_limits<Real>::min(), " 1.175494350822288E-038 "},
        FormatCase{std::numeric_limits<Real>::denorm_min(), " 1.401298464324817E-045 "},
        FormatCase{-std::numeric_limits<Real>::denorm_min(), "-1.401298464324817E-045 "},
        FormatCase{std::bit_cast<Real>(std::uint32_t{0x007FFFFF}), " 1.175494210692441E-038 "},
        // powers of two in both exponent forms
        FormatCase{0.03125f, " 3.125E-002 "},
        FormatCase{std::ldexp(1.0f, -100), " 7.888609052210118E-031 "},
        FormatCase{std::ldexp(1.0f, 60), " 1.152921504606847E+018 "}));

// The digits and decimal exponent that a number text shows, read back from
// the text, and a check that its layout obeys the form rules.
struct ShownNumber {
  bool negative;
  std::string digits;  // significant digits, no trailing zeros
  int exponent;        // of the first digit
};

void stripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

ShownNumber readBack(const std::string& text) {
  ShownNumber shown{};
  EXPECT_GE(text.size(), 3u);
  EXPECT_LE(text.size(), 24u);
  EXPECT_EQ(text.back(), ' ');
  EXPECT_TRUE(text[0] == ' ' || text[0] == '-') << text;
  shown.negative = text[0] == '-';
  const std::string body = text.substr(1, text.size() - 2);
  const std::size_t e = body.find('E');
  if (e != std::string::npos) {
    const std::string mantissa = body.substr(0, e);
    const std::string exponent = body.substr(e + 1);
    EXPECT_EQ(exponent.size(), 4u) << text;
    EXPECT_TRUE(exponent[0] == '+' || exponent[0] == '-') << text;
    shown.exponent = std::atoi(exponent.c_str());
    EXPECT_NE(mantissa[0], '0') << text;
    shown.digits = mantissa.substr(0, 1);
    if (mantissa.size() > 1) {
      EXPECT_EQ(mantissa[1], '.') << text;
      EXPECT_GT(mantissa.size(), 2u) << text;
      EXPECT_NE(mantissa.back(), '0') << text;
      shown.digits += mantissa.substr(2);
    }
    EXPECT_TRUE(shown.exponent < -1 || shown.exponent > 15) << text;
    return shown;
  }
  const std::size_t point = body.find('.');
  const std::string integerPart = body.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : body.substr(point + 1);
  if (point != std::string::npos) {
    EXPECT_FALSE(fraction.empty()) << text;
    EXPECT_NE(fraction.back(), '0') << text;
  }
  if (integerPart.empty()) {
    shown.exponent = -1;
    EXPECT_NE(fraction[0], '0') << text;
  } else {
    shown.exponent = static_cast<int>(integerPart.size()) - 1;
    EXPECT_TRUE(integerPart[0] != '0' || body == "0") << text;
    EXPECT_LE(shown.exponent, 15) << text;
  }
  shown.digits = integerPart + fraction;
  stripTrailingZeros(shown.digits);
  return shown;
}

// glibc prints the exact binary value correctly rounded, ties to even.
ShownNumber reference(Real value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15e", static_cast<double>(value));
  ShownNumber expected{};
  const char* p = text;
  expected.negative = *p == '-';
  if (expected.negative) ++p;
  expected.digits.push_back(*p);
  for (p += 2; *p != 'e'; ++p) expected.digits.push_back(*p);
  expected.exponent = std::atoi(p + 1);
  stripTrailingZeros(expected.digits);
  return expected;
}

void expectSameAsReference(Real value) {
  const std::string text = textOf(value);
  if (value == 0.0f) {
    EXPECT_EQ(text, " 0 ");
    return;
  }
  const ShownNumber shown = readBack(text);
  const ShownNumber expected = reference(value);
  ASSERT_EQ(shown.negative, expected.negative) << text;
  ASSERT_EQ(shown.digits, expected.digits)
      << text << " bits " << std::bit_cast<std::uint32_t>(value);
  ASSERT_EQ(shown.exponent, expected.exponent) << text;
}

TEST(NumberTextSweep, RandomBitPatternsMatchCorrectRounding) {
  std::mt19937 generator(20240611);
  for (int i = 0; i < (1 << 20); ++i) {
    const Real value = std::bit_cast<Real>(static_cast<std::uint32_t>(generator()));
    if (!std::isfinite(value)) continue;
    expectSameAsReference(value);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(NumberTextSweep, BoundaryValuesMatchCorrectRounding) {
  std::vector<Real> values;
  auto addNeighbours = [&values](Real centre) {
    Real below = centre;
    Real above = centre;
    values.push_back(centre);
    for (int i = 0; i < 4; ++i) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<Real>::infinity());
      values.push_back(below);
      if (std::isfinite(above)) values.push_back(above);
    }
  };
  for (int k = -45; k <= 38; ++k) addNeighbours(static_cast<Real>(std::pow(10.0L, k)));
  for (int k = -149; k <= 127; ++k) addNeighbours(std::ldexp(1.0f, k));
  addNeighbours(std::numeric_limits<Real>::max());
  for (std::uint32_t bits = 1; bits < 2000; ++bits) values.push_back(std::bit_cast<Real>(bits));
  for (std::uint32_t bits = 0x007FFFFF - 2000; bits <= 0x00800000 + 2000; ++bits) {
    values.push_back(std::bit_cast<Real>(bits));
  }
  for (Real value : values) {
    expectSameAsReference(value);
    expectSameAsReference(-value);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// In [1, 2) every value 1 + (128 + 256j) * 2^-23 ends in a five at the
// seventeenth digit; in [128, 256) so does 128 + (4 + 8j) * 2^-16.
TEST(NumberTextSweep, ExactTiesGoToTheEvenDigit) {
  for (std::uint32_t j = 0; j < (1u << 15); ++j) {
    expectSameAsReference(std::bit_cast<Real>(0x3F800000u + 128 + 256 * j));
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (std::uint32_t j = 0; j < (1u << 20); j += 7) {
    expectSameAsReference(std::bit_cast<Real>(0x43000000u + 4 + 8 * j));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace msmatch
