#pragma once
// The text std::to_chars gives a number, in a buffer that holds the longest
// text of any double in every form, so that no text is ever cut short or
// left unwritten. Every number the program turns into text through
// std::to_chars goes through here.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace msmatch {

class NumberChars {
 public:
  // Past this many decimals every double has only zeros left: the last
  // nonzero one of the finest, the smallest denormal 2^-1074, is the 1074th.
  // It bounds the significant digits of the other forms too, since no
  // double has more than 767 of them.
  static constexpr int maxPrecision =
      std::numeric_limits<double>::digits - std::numeric_limits<double>::min_exponent;
  // The longest text of all: the lowest double in the fixed form with every
  // decimal, that is a sign, its 309 integer digits, the point and the
  // decimals. The shortest, scientific and general forms, an infinity and a
  // not-a-number are all shorter, and a long long far shorter.
  static constexpr std::size_t capacity =
      1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 + maxPrecision;

  // The shortest text that reads back as the same value: 2.55f is "2.55",
  // the same bits as a double "2.549999952316284".
  explicit NumberChars(double value);
  explicit NumberChars(float value);
  explicit NumberChars(long long value);
  // In the form given with the precision given (decimals for the fixed form,
  // as printf's %.*f, %.*e and %.*g take it). A precision above maxPrecision
  // is taken as maxPrecision: the digits it leaves out are all zeros.
  NumberChars(double value, std::chars_format format, int precision);

  NumberChars(const NumberChars&) = delete;
  NumberChars& operator=(const NumberChars&) = delete;

  std::string_view view() const { return {text_, length_}; }

 private:
  void keep(std::to_chars_result written);

  char text_[capacity];
  std::size_t length_;
};

// The text NumberChars(value, std::chars_format::fixed, 2) gives, byte for
// byte, made in integers where that is exact: the report page writes
// millions of coordinates, and the general fixed form costs most of its
// time. The binary value is rounded to the nearest hundredth, a tie to the
// even one (as std::to_chars rounds it); a value of 2^53 or more, an
// infinity and a not-a-number go to std::to_chars itself.
class HundredthsChars {
 public:
  explicit HundredthsChars(double value);

  HundredthsChars(const HundredthsChars&) = delete;
  HundredthsChars& operator=(const HundredthsChars&) = delete;

  std::string_view view() const { return {text_, length_}; }

 private:
  char text_[NumberChars::capacity];
  std::size_t length_;
};

// The value in hundredths as HundredthsChars rounds it, the sign of a zero
// aside; none for the values it leaves to std::to_chars.
std::optional<std::int64_t> hundredthsOf(double value);

}  // namespace msmatch
