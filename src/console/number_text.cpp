#include "console/number_text.h"

#include <cmath>
#include <string_view>

#include "console/number_chars.h"

#include "numeric/invariant.h"

namespace msmatch {
namespace {

constexpr int significantDigits = 16;

// The significant digits of a positive value, most significant first,
// without the zeros that end them, and the decimal exponent of the first
// one: value = d1.d2d3... * 10^exponent.
struct DecimalDigits {
  char digits[significantDigits];
  int count;
  int exponent;
};

// A double holds every float exactly, and to_chars gives its exact value
// correctly rounded to the digits asked for, ties to even, in the form
// d.ddddddddddddddde+XX.
DecimalDigits roundedDigits(Real magnitude) {
  const NumberChars written(static_cast<double>(magnitude), std::chars_format::scientific,
                            significantDigits - 1);
  const std::string_view scientific = written.view();
  DecimalDigits number{};
  number.digits[0] = scientific[0];
  for (int i = 1; i < significantDigits; ++i) number.digits[i] = scientific[i + 1];
  const std::size_t exponentSign = significantDigits + 2;  // after the 'e'
  int exponent = 0;
  for (std::size_t digit = exponentSign + 1; digit < scientific.size(); ++digit) {
    exponent = exponent * 10 + (scientific[digit] - '0');
  }
  number.exponent = scientific[exponentSign] == '-' ? -exponent : exponent;
  number.count = significantDigits;
  while (number.count > 1 && number.digits[number.count - 1] == '0') --number.count;
  return number;
}

class TextBuilder {
 public:
  explicit TextBuilder(NumberText& text) : text_(text) { text_.length = 0; }
  // The longest text, the exponent form with 16 digits, fills the 24 characters.
  void add(char character) {
    MSMATCH_ASSERT(text_.length < sizeof text_.characters);
    text_.characters[text_.length++] = character;
  }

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
  MSMATCH_ASSERT(std::isfinite(value));
  NumberText result;
  TextBuilder text(result);
  if (value == 0) {  // either sign
    text.add(' ');
    text.add('0');
    text.add(' ');
    return result;
  }
  text.add(std::signbit(value) ? '-' : ' ');

  const DecimalDigits number = roundedDigits(std::fabs(value));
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
