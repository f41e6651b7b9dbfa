#pragma once
// Numbers as the report page shows them: a stored single-precision value as
// the shortest text that reads back to it (2.55, as in the JSON lines), a
// derived double to a number of significant digits, an impedance as
// "r + jx". An infinity is "∞"; a value that is not a number is "—".
#include <complex>
#include <string>

namespace msmatch {

std::string shortestText(float value);

// Six significant digits by default; a power of ten as "1.85 × 10⁻⁵".
std::string significantText(double value, int digits = 6);

// "10 + j15", "50 - j25", "0 + j0"; the parts as shortestText gives them.
std::string impedanceText(float real, float imaginary);
// The same for a derived impedance, each part to six significant digits.
std::string impedanceText(std::complex<double> impedance);

}  // namespace msmatch
