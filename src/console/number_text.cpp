#include "console/number_text.h"

#include <bit>
#include <cstdint>

namespace msmatch {
namespace {

// The exact decimal expansion of a float needs no more than 112 digits:
// the smallest subnormal 2^-149 is a 24-bit significand times 5^149 over
// 10^149, and the largest value is below 2^128 (39 digits).
constexpr int maxDecimalDigits = 120;
constexpr int significantDigits = 16;

// A fixed-size unsigned integer, least significant 32-bit limb first, large
// enough for a 24-bit significand times 5^149 (about 370 bits).
class ExactInteger {
 public:
  explicit ExactInteger(std::uint32_t value) : limbs_{value}, used_(value != 0 ? 1 : 0) {}

  void multiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[used_++] = static_cast<std::uint32_t>(carry);
  }

  void multiplyByPowerOfTwo(int exponent) {
    for (; exponent >= 31; exponent -= 31) multiplyBy(std::uint32_t{1} << 31);
    multiplyBy(std::uint32_t{1} << exponent);
  }

  void multiplyByPowerOfFive(int exponent) {
    constexpr std::uint32_t fiveToThe13 = 1220703125;  // the largest power of 5 in 32 bits
    for (; exponent >= 13; exponent -= 13) multiplyBy(fiveToThe13);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiplyBy(rest);
  }

  // Divides in place and gives the remainder.
  std::uint32_t divideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = used_ - 1; i >= 0; --i) {
      const std::uint64_t dividend = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
      remainder = dividend % divisor;
    }
    while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
    return static_cast<std::uint32_t>(remainder);
  }

  bool isZero() const { return used_ == 0; }

 private:
  std::uint32_t limbs_[13];
  int used_;
};

// The digits of a positive value, most significant first, and the decimal
// exponent of the first one: value = 0.d1d2d3... * 10^(exponent + 1).
struct DecimalDigits {
  char digits[maxDecimalDigits];
  int count;
  int exponent;
};

// The exact decimal expansion of significand * 2^binaryExponent.
DecimalDigits exactDigits(std::uint32_t significand, int binaryExponent) {
  ExactInteger whole(significand);
  int fractionDigits = 0;
  if (binaryExponent >= 0) {
    whole.multiplyByPowerOfTwo(binaryExponent);
  } else {
    // significand / 2^k equals significand * 5^k / 10^k.
    fractionDigits = -binaryExponent;
    whole.multiplyByPowerOfFive(fractionDigits);
  }

  // Nine digits at a time, least significant group first.
  char reversed[maxDecimalDigits];
  int produced = 0;
  while (!whole.isZero()) {
    std::uint32_t group = whole.divideBy(1000000000);
    for (int i = 0; i < 9; ++i) {
      reversed[produced++] = static_cast<char>('0' + group % 10);
      group /= 10;
    }
  }
  while (produced > 0 && reversed[produced - 1] == '0') --produced;

  DecimalDigits result{};
  result.count = produced;
  for (int i = 0; i < produced; ++i) result.digits[i] = reversed[produced - 1 - i];
  result.exponent = produced - 1 - fractionDigits;
  return result;
}

// Cuts the expansion to 16 digits, rounding to nearest with ties to the even
// digit, and drops the zeros that end it.
void roundToSignificantDigits(DecimalDigits& number) {
  if (number.count > significantDigits) {
    const char next = number.digits[significantDigits];
    bool restNonZero = false;
    for (int i = significantDigits + 1; i < number.count; ++i)
      restNonZero |= number.digits[i] != '0';
    const bool lastOdd = (number.digits[significantDigits - 1] - '0') % 2 != 0;
    const bool roundUp = next > '5' || (next == '5' && (restNonZero || lastOdd));
    number.count = significantDigits;
    if (roundUp) {
      int i = significantDigits - 1;
      while (i >= 0 && number.digits[i] == '9') number.digits[i--] = '0';
      if (i >= 0) {
        ++number.digits[i];
      } else {
        // 99...9 became 100...0: one more decimal place in front.
        number.digits[0] = '1';
        ++number.exponent;
      }
    }
  }
  while (number.count > 1 && number.digits[number.count - 1] == '0') --number.count;
}

class TextBuilder {
 public:
  explicit TextBuilder(NumberText& text) : text_(text) { text_.length = 0; }
  void add(char character) { text_.characters[text_.length++] = character; }

 private:
  NumberText& text_;
};

// The digit at a position, zero beyond the significant ones.
char digitAt(const DecimalDigits& number, int position) {
  return position < number.count ? number.digits[position] : '0';
}

void addFixedForm(TextBuilder& text, const DecimalDigits& number) {
  const int integerDigits = number.exponent + 1;  // 0 for values from 0.1 to 1
  for (int i = 0; i < integerDigits; ++i) text.add(digitAt(number, i));
  if (number.count > integerDigits) {
    text.add('.');
    for (int i = integerDigits; i < number.count; ++i) text.add(number.digits[i]);
  }
}

void addExponentForm(TextBuilder& text, const DecimalDigits& number) {
  text.add(number.digits[0]);
  if (number.count > 1) {
    text.add('.');
    for (int i = 1; i < number.count; ++i) text.add(number.digits[i]);
  }
  text.add('E');
  text.add(number.exponent < 0 ? '-' : '+');
  const int magnitude = number.exponent < 0 ? -number.exponent : number.exponent;
  text.add(static_cast<char>('0' + magnitude / 100));
  text.add(static_cast<char>('0' + magnitude / 10 % 10));
  text.add(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

NumberText formatNumber(Real value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const int biasedExponent = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t significand = bits & 0x7FFFFF;
  int binaryExponent = -149;  // subnormals share the exponent of the smallest normal
  if (biasedExponent != 0) {
    significand |= 0x800000;
    binaryExponent = biasedExponent - 150;
  }

  NumberText result;
  TextBuilder text(result);
  if (significand == 0) {  // either sign
    text.add(' ');
    text.add('0');
    text.add(' ');
    return result;
  }
  text.add(negative ? '-' : ' ');

  // Fewer binary places mean fewer decimal places to expand.
  while (binaryExponent < 0 && significand % 2 == 0) {
    significand /= 2;
    ++binaryExponent;
  }

  DecimalDigits number = exactDigits(significand, binaryExponent);
  roundToSignificantDigits(number);
  // Whole numbers below 10^16 have at most 16 digits, so the rounding left
  // them exact and the fixed form writes them in full without a point.
  if (number.exponent >= -1 && number.exponent <= 15) {
    addFixedForm(text, number);
  } else {
    addExponentForm(text, number);
  }
  text.add(' ');
  return result;
}

}  // namespace msmatch
