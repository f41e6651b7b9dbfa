// The page's hundredths formatter writes what std::to_chars's fixed form
// with two decimals writes, byte for byte: on the cases where a formatter
// that multiplies by 100 and rounds goes wrong, and on a seeded slice of the
// values of tools/hundredths_agreement, which checks a hundred million.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "console/number_chars.h"
#include "hundredths_check.h"

namespace msmatch {
namespace {

using limits = std::numeric_limits<double>;

std::string general(double value) {
  return std::string(NumberChars(value, std::chars_format::fixed, 2).view());
}

TEST(HundredthsChars, RoundsTheBinaryValueTiesToEvenAsToCharsDoes) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.125, "0.12"},    // an exact tie: to the even hundredth
      {0.375, "0.38"},    // and up to the even one
      {-2.625, "-2.62"},  // negative ties alike
      {2.675, "2.67"},    // below 2.675 in binary, though 267.5 is its product by 100
      {1.005, "1.00"},    // the same below a half hundredth
      {1.015, "1.01"},    //
      {0.285, "0.28"},    // round(0.285 * 100) gives 29
      {0.0, "0.00"},
      {-0.0, "-0.00"},      // the sign of a zero kept
      {-0.004, "-0.00"},    // and of a value that rounds to one
      {0x1p-1074, "0.00"},  // the smallest denormal
      {0.005000000000000001, "0.01"},
      {0x1p53 - 1, "9007199254740991.00"},  // the last on the integer path
      {0x1p53, "9007199254740992.00"},      // the first past it
      {limits::infinity(), "inf"},
      {-limits::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HundredthsChars(c.value).view(), c.text) << c.text;
    EXPECT_EQ(general(c.value), c.text) << c.text;
  }
}

TEST(HundredthsChars, WritesTheLongestTextsWhereItLeavesThemToToChars) {
  for (const double value : {limits::max(), limits::lowest(), 1e300, -0x1p60}) {
    EXPECT_EQ(HundredthsChars(value).view(), general(value)) << value;
  }
  EXPECT_EQ(HundredthsChars(limits::lowest()).view().size(), 1 + 309 + 3u);
}

TEST(HundredthsChars, AgreesWithToCharsOnASeededSlice) {
  std::string first;
  const auto found = hundredths::disagreements(29, 0, 4000000, [&first](double value) {
    if (first.empty()) first = general(value);
  });
  EXPECT_EQ(found, 0u) << "first: " << first;
}

}  // namespace
}  // namespace msmatch
