#include "console/number_chars.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace msmatch {

NumberChars::NumberChars(double value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(float value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(long long value) { keep(std::to_chars(text_, text_ + capacity, value)); }

NumberChars::NumberChars(double value, std::chars_format format, int precision) {
  keep(std::to_chars(text_, text_ + capacity, value, format, std::min(precision, maxPrecision)));
}

// The capacity leaves no way to fail. Were it ever wrong, a text cut short
// would pass for a number: better no run at all.
void NumberChars::keep(std::to_chars_result written) {
  if (written.ec != std::errc{}) std::abort();
  length_ = static_cast<std::size_t>(written.ptr - text_);
}

namespace {

// The magnitude in hundredths, rounded to the nearest, a tie to the even one;
// false where it could not be held exactly. A double is m * 2^e with an
// integer m below 2^53, so 100 * m is below 2^60 and the rounding is a
// shift and a look at the bits shifted out.
bool magnitudeInHundredths(double value, std::uint64_t& hundredths) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;  // value = m / 2^shift
  if (shift < 0) return false;  // 2^53 or more, an infinity or a not-a-number
  const std::uint64_t scaled = 100 * m;
  // 100 * m is below 2^60, so below half of 2^shift from here on: zero.
  if (shift > 60) {
    hundredths = 0;
    return true;
  }
  if (shift == 0) {
    hundredths = scaled;
    return true;
  }
  const std::uint64_t whole = scaled >> shift;
  const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  hundredths = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
  return true;
}

constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

HundredthsChars::HundredthsChars(double value) {
  std::uint64_t hundredths = 0;
  if (!magnitudeInHundredths(value, hundredths)) {
    const NumberChars general(value, std::chars_format::fixed, 2);
    length_ = general.view().size();
    std::memcpy(text_, general.view().data(), length_);
    return;
  }
  // Right to left into the tail of a scratch buffer: two decimals, the
  // point, then the whole part, at least its one digit.
  char digits[24];
  char* at = digits + sizeof digits;
  const std::uint64_t cents = hundredths % 100;
  at -= 2;
  std::memcpy(at, digitPairs + 2 * cents, 2);
  *--at = '.';
  std::uint64_t whole = hundredths / 100;
  while (whole >= 100) {
    at -= 2;
    std::memcpy(at, digitPairs + 2 * (whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10) {
    at -= 2;
    std::memcpy(at, digitPairs + 2 * whole, 2);
  } else {
    *--at = static_cast<char>('0' + whole);
  }
  if (std::signbit(value)) *--at = '-';
  length_ = static_cast<std::size_t>(digits + sizeof digits - at);
  std::memcpy(text_, at, length_);
}

std::optional<std::int64_t> hundredthsOf(double value) {
  std::uint64_t magnitude = 0;
  if (!magnitudeInHundredths(value, magnitude)) return std::nullopt;
  const auto hundredths = static_cast<std::int64_t>(magnitude);  // below 2^60
  return std::signbit(value) ? -hundredths : hundredths;
}

}  // namespace msmatch
