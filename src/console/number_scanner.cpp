// The number scanner of the field reader: a decimal number with an optional
// exponent, or a based integer after "&". Never faults, never reads past the
// characters it is given; an invalid number is 0.
#include <cmath>
#include <cstdint>

#include "console/line_input.h"
#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "numeric/invariant.h"

namespace msmatch {
namespace {

constexpr int maxMantissaDigits = 18;
constexpr int maxExponentRunningValue = 324;
constexpr int maxEffectiveExponent = 306;
constexpr int largestExactPower = 18;

// log2 10 in two pieces: a 32-bit head, whose product with any exponent up to
// 324 is exact, and the nearest Extended to the rest. The whole part of
// k·log2 10 then comes out exactly and the fraction keeps its last bits.
constexpr Extended log2OfTenHead = 0xd.49a784bp-2L;
constexpr Extended log2OfTenTail = 0xc.d1b8afe492bf6ffp-34L;

// Stands for every position past the last character: it is no digit, sign,
// point, exponent letter or "&".
constexpr int pastTheEnd = -1;

constexpr Extended exactPowerOfTen(int k) {
  std::uint64_t power = 1;
  for (int i = 0; i < k; ++i) power *= 10;
  return static_cast<Extended>(power);
}

constexpr Extended exactPowersOfTen[largestExactPower + 1] = {
    exactPowerOfTen(0),  exactPowerOfTen(1),  exactPowerOfTen(2),  exactPowerOfTen(3),
    exactPowerOfTen(4),  exactPowerOfTen(5),  exactPowerOfTen(6),  exactPowerOfTen(7),
    exactPowerOfTen(8),  exactPowerOfTen(9),  exactPowerOfTen(10), exactPowerOfTen(11),
    exactPowerOfTen(12), exactPowerOfTen(13), exactPowerOfTen(14), exactPowerOfTen(15),
    exactPowerOfTen(16), exactPowerOfTen(17), exactPowerOfTen(18),
};

// 10^k for 0 <= k <= 324: exact up to 10^18, beyond that 2^(k log2 10),
// formed as 2^fraction times 2^whole.
Ext powerOfTen(int k) {
  MSMATCH_ASSERT(k >= 0 && k <= maxExponentRunningValue);
  if (k <= largestExactPower) return Ext::exactly(exactPowersOfTen[k]);
  const Extended head = k * log2OfTenHead;  // exact
  const Extended whole = std::floor(head);
  const Ext fraction = Ext::exactly(head - whole) + Ext(k) * Ext::exactly(log2OfTenTail);
  return Ext::exactly(std::ldexp(powerOfTwo(fraction).value(), static_cast<int>(whole)));
}

class Cursor {
 public:
  Cursor(const unsigned char* characters, int remaining)
      : characters_(characters), remaining_(remaining) {}

  int peek(int offset = 0) const {
    const int at = index_ + offset;
    return at < remaining_ ? characters_[at] : pastTheEnd;
  }
  void advance(int count = 1) { index_ += count; }
  int index() const { return index_; }

 private:
  const unsigned char* characters_;
  int remaining_;
  int index_ = 0;
};

bool isDecimalDigit(int c) { return c >= '0' && c <= '9'; }
bool isSign(int c) { return c == '+' || c == '-'; }
bool isExponentLetter(int c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The value of digit c in the base, or -1 when it is no digit of that base.
int digitValue(int c, int base) {
  int value = -1;
  if (isDecimalDigit(c))
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

ScannedNumber invalid(const Cursor& cursor, NumberFlaw flaw) { return {0, cursor.index(), flaw}; }

ScannedNumber scanBasedInteger(Cursor cursor) {
  cursor.advance();  // the "&"
  int base = 8;
  switch (cursor.peek()) {
    case 'H':
    case 'h':
      base = 16;
      cursor.advance();
      break;
    case 'O':
    case 'o':
    case 'Q':
    case 'q':
      base = 8;
      cursor.advance();
      break;
    case 'B':
    case 'b':
      base = 2;
      cursor.advance();
      break;
    default: break;  // bare "&": octal, the character is a digit or the end
  }
  std::uint32_t gathered = 0;
  bool anyDigit = false;
  for (int digit; (digit = digitValue(cursor.peek(), base)) >= 0;) {
    cursor.advance();
    anyDigit = true;
    gathered = gathered * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    if (gathered > 65535) {
      return invalid(cursor, NumberFlaw::basedNumberOutOfRange);  // resumes after that digit
    }
  }
  if (!anyDigit) return invalid(cursor, NumberFlaw::noDigits);
  const int asSigned =
      gathered >= 32768 ? static_cast<int>(gathered) - 65536 : static_cast<int>(gathered);
  return {static_cast<Extended>(asSigned), cursor.index(), NumberFlaw::none};
}

struct Mantissa {
  std::uint64_t digits = 0;  // the digits read as one whole number
  int digitCount = 0;        // integer and fraction digits together
  int fractionDigits = 0;
};

void readDigits(Cursor& cursor, Mantissa& mantissa, bool fraction) {
  while (isDecimalDigit(cursor.peek())) {
    if (mantissa.digitCount < maxMantissaDigits)
      mantissa.digits = mantissa.digits * 10 + static_cast<std::uint64_t>(cursor.peek() - '0');
    ++mantissa.digitCount;
    if (fraction) ++mantissa.fractionDigits;
    cursor.advance();
  }
}

// M x 10^n or M / 10^-n, one rounding, then the sign (a negative zero too).
Extended decimalValue(const Mantissa& mantissa, int effectiveExponent, bool negative) {
  const Ext whole = Ext::exactly(static_cast<Extended>(mantissa.digits));
  const Ext magnitude = effectiveExponent >= 0 ? whole * powerOfTen(effectiveExponent)
                                               : whole / powerOfTen(-effectiveExponent);
  return negative ? -magnitude.value() : magnitude.value();
}

ScannedNumber scanDecimal(Cursor cursor) {
  bool negative = false;
  if (isSign(cursor.peek())) {
    negative = cursor.peek() == '-';
    cursor.advance();
  }
  Mantissa mantissa;
  readDigits(cursor, mantissa, false);
  if (cursor.peek() == '.') {
    cursor.advance();
    readDigits(cursor, mantissa, true);
  }
  if (mantissa.digitCount == 0) return invalid(cursor, NumberFlaw::noDigits);
  if (mantissa.digitCount > maxMantissaDigits) return invalid(cursor, NumberFlaw::tooManyDigits);

  if (!isExponentLetter(cursor.peek()))
    return {decimalValue(mantissa, -mantissa.fractionDigits, negative), cursor.index(),
            NumberFlaw::none};

  const Cursor atLetter = cursor;
  cursor.advance();
  bool negativeExponent = false;
  if (isSign(cursor.peek())) {
    negativeExponent = cursor.peek() == '-';
    if (!isDecimalDigit(cursor.peek(1))) {
      return invalid(cursor, NumberFlaw::exponentWithoutDigits);  // resumes at the sign
    }
    cursor.advance();
  }
  if (!isDecimalDigit(cursor.peek())) return invalid(atLetter, NumberFlaw::exponentWithoutDigits);

  int exponent = 0;
  while (isDecimalDigit(cursor.peek())) {
    exponent = exponent * 10 + (cursor.peek() - '0');
    if (exponent > maxExponentRunningValue) {
      return invalid(cursor, NumberFlaw::exponentOutOfRange);  // resumes at that digit
    }
    cursor.advance();
  }
  const int effectiveExponent = (negativeExponent ? -exponent : exponent) - mantissa.fractionDigits;
  if (effectiveExponent < -maxEffectiveExponent || effectiveExponent > maxEffectiveExponent) {
    cursor.advance(-1);  // resumes at the last exponent digit
    return invalid(cursor, NumberFlaw::exponentOutOfRange);
  }
  return {decimalValue(mantissa, effectiveExponent, negative), cursor.index(), NumberFlaw::none};
}

}  // namespace

ScannedNumber scanNumber(const unsigned char* position, int remaining) {
  const Cursor start(position, remaining);
  return start.peek() == '&' ? scanBasedInteger(start) : scanDecimal(start);
}

}  // namespace msmatch
