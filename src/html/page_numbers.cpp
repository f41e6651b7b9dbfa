#include "html/page_numbers.h"

#include <cmath>
#include <string_view>

#include "console/number_chars.h"

namespace msmatch {
namespace {

// The text of a value that is not finite.
std::string nonFiniteText(double value) {
  if (std::isnan(value)) return "\u2014";
  return value < 0 ? "-\u221e" : "\u221e";
}

// "e-05" becomes " × 10⁻⁵".
std::string withPowerOfTen(std::string_view text) {
  static constexpr std::string_view superscripts[] = {"\u2070", "\u00b9", "\u00b2", "\u00b3",
                                                      "\u2074", "\u2075", "\u2076", "\u2077",
                                                      "\u2078", "\u2079"};
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, e));
  out += " \u00d7 10";
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-') out += "\u207b";
    exponent.remove_prefix(1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.remove_prefix(1);
  for (const char digit : exponent) out += superscripts[digit - '0'];
  return out;
}

std::string signedPair(const std::string& real, double imaginary,
                       const std::string& imaginaryMagnitude) {
  return real + (std::signbit(imaginary) && imaginary != 0 ? " - j" : " + j") + imaginaryMagnitude;
}

}  // namespace

// A negative zero is written 0: "-0" reads as a value below zero.
std::string shortestText(float value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0) value = 0;
  return withPowerOfTen(NumberChars(value).view());
}

std::string significantText(double value, int digits) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  if (value == 0) value = 0;
  return withPowerOfTen(NumberChars(value, std::chars_format::general, digits).view());
}

std::string impedanceText(float real, float imaginary) {
  return signedPair(shortestText(real), imaginary, shortestText(std::fabs(imaginary)));
}

std::string impedanceText(std::complex<double> impedance) {
  return signedPair(significantText(impedance.real()), impedance.imag(),
                    significantText(std::fabs(impedance.imag())));
}

}  // namespace msmatch
