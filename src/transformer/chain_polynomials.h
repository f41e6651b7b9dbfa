#pragma once
// The chain matrix of a cascade of commensurate lines (each of the same
// electrical length theta) as polynomials in t = tan(theta). One line of
// impedance z is cos(theta) [[1, j z t], [j t / z, 1]], so N of them are
// cos^N(theta) [[a(t), j b(t)], [j g(t), d(t)]] with real polynomials a and
// d even, b and g odd, all of degree N at most. The exact response of a
// stepped-impedance transformer is a matter of these four polynomials.
#include <array>
#include <vector>

namespace msmatch::transformer {

// The most sections a transformer has.
inline constexpr int maximumSections = 7;

// Coefficients of t^0 .. t^maximumSections.
using Polynomial = std::array<double, maximumSections + 1>;

struct ChainPolynomials {
  Polynomial a{1};
  Polynomial b{};
  Polynomial g{};
  Polynomial d{1};
};

// The cascade of lines of the given impedances, in order from port 1.
ChainPolynomials chainOf(const std::vector<double>& impedances);

// The derivative of chainOf with respect to the logarithm of the impedance
// of line i.
ChainPolynomials chainDerivative(const std::vector<double>& impedances, std::size_t i);

}  // namespace msmatch::transformer
