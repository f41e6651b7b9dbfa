// The text of a number as std::to_chars gives it, for the doubles at the
// edges of the format: every one is written in full, in every form and at
// every precision, and agrees with printf, an exact formatter of its own.
#include "console/number_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace msmatch {
namespace {

using limits = std::numeric_limits<double>;

constexpr double extremes[] = {
    limits::max(),
    limits::lowest(),
    limits::min(),
    -limits::min(),
    limits::denorm_min(),
    -limits::denorm_min(),
    0.0,
    -0.0,
    1e300,
    -1e300,
    1e63,
    -1e63,
    1e-300,
    0.5,
    limits::infinity(),
    -limits::infinity(),
    limits::quiet_NaN(),
    -limits::quiet_NaN(),
};

std::string printed(const char* format, int precision, double value) {
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, value);
  return text;
}

TEST(NumberChars, WritesEveryExtremeInFullInEachFormAtEachPrecision) {
  const struct {
    std::chars_format format;
    const char* printfFormat;
  } forms[] = {
      {std::chars_format::fixed, "%.*f"},
      {std::chars_format::scientific, "%.*e"},
      {std::chars_format::general, "%.*g"},
  };
  const int precisions[] = {0, 2, 6, 15, 17, 64, 330, 767, NumberChars::maxPrecision};
  for (const auto& form : forms) {
    for (const int precision : precisions) {
      for (const double value : extremes) {
        EXPECT_EQ(NumberChars(value, form.format, precision).view(),
                  printed(form.printfFormat, precision, value))
            << form.printfFormat << " precision " << precision << " value " << value;
      }
    }
  }
}

// The lowest double with every decimal is the longest text there is: it
// fills the buffer exactly.
TEST(NumberChars, TheLongestTextFillsTheBufferExactly) {
  const NumberChars longest(limits::lowest(), std::chars_format::fixed, NumberChars::maxPrecision);
  EXPECT_EQ(longest.view().size(), NumberChars::capacity);
  EXPECT_EQ(longest.view().substr(0, 8), "-1797693");
}

// The smallest denormal's last nonzero decimal is the last one the buffer
// has room for; a finer precision would add zeros only, and is cut to it.
TEST(NumberChars, DecimalsBeyondTheLastNonzeroOneOfAnyDoubleAreLeftOut) {
  const NumberChars finest(limits::denorm_min(), std::chars_format::fixed,
                           NumberChars::maxPrecision);
  const std::string_view text = finest.view();
  ASSERT_EQ(text.size(), 2u + NumberChars::maxPrecision);
  EXPECT_EQ(text.substr(0, 2), "0.");
  EXPECT_NE(text.back(), '0');
  for (const int precision : {NumberChars::maxPrecision + 1, 100000}) {
    EXPECT_EQ(NumberChars(limits::denorm_min(), std::chars_format::fixed, precision).view(), text);
    EXPECT_EQ(NumberChars(limits::lowest(), std::chars_format::scientific, precision).view(),
              printed("%.*e", NumberChars::maxPrecision, limits::lowest()));
  }
}

TEST(NumberChars, ShortestTextsOfTheExtremes) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {limits::max(), "1.7976931348623157e+308"},
      {limits::lowest(), "-1.7976931348623157e+308"},
      {limits::min(), "2.2250738585072014e-308"},
      {-limits::denorm_min(), "-5e-324"},
      {-0.0, "-0"},
      {1e300, "1e+300"},
      {-2.2250738585072009e-308, "-2.225073858507201e-308"},  // the largest denormal
      {limits::infinity(), "inf"},
      {-limits::infinity(), "-inf"},
      {limits::quiet_NaN(), "nan"},
  };
  for (const auto& c : doubles) EXPECT_EQ(NumberChars(c.value).view(), c.text) << c.text;

  using floats = std::numeric_limits<float>;
  EXPECT_EQ(NumberChars(floats::max()).view(), "3.4028235e+38");
  EXPECT_EQ(NumberChars(-floats::denorm_min()).view(), "-1e-45");
  EXPECT_EQ(NumberChars(2.55f).view(), "2.55");
  EXPECT_EQ(NumberChars(static_cast<double>(2.55f)).view(), "2.549999952316284");

  EXPECT_EQ(NumberChars(std::numeric_limits<long long>::min()).view(), "-9223372036854775808");
  EXPECT_EQ(NumberChars(std::numeric_limits<long long>::max()).view(), "9223372036854775807");
}

}  // namespace
}  // namespace msmatch
