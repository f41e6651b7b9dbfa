#include "amplifier/stability.h"

#include <cmath>
#include <complex>

namespace msmatch::amplifier {

namespace {

// |S11|^2 and the like.
double power(Complex s) { return std::norm(s); }

}  // namespace

Stability stabilityOf(const SParameters& s) {
  Stability figures{};
  figures.delta = s.s11 * s.s22 - s.s12 * s.s21;
  figures.deltaMagnitude = std::abs(figures.delta);
  const double loop = std::abs(s.s12 * s.s21);
  const double numerator = 1 - power(s.s11) - power(s.s22) + power(figures.delta);
  // At S12 S21 = 0 the division gives the infinity of the numerator's sign,
  // and no number when the numerator is zero too.
  figures.rollettK = numerator / (2 * loop);
  const double muNumerator = 1 - power(s.s11);
  const double muDenominator = std::abs(s.s22 - figures.delta * std::conj(s.s11)) + loop;
  const double muPrimeNumerator = 1 - power(s.s22);
  const double muPrimeDenominator = std::abs(s.s11 - figures.delta * std::conj(s.s22)) + loop;
  figures.mu = muNumerator / muDenominator;
  figures.muPrime = muPrimeNumerator / muPrimeDenominator;
  // An infinity of K or mu from an exact zero below the line means
  // something (a unilateral two-port); one from a product that overflowed,
  // or 0 / 0, does not, and no verdict may rest on it.
  figures.finite = std::isfinite(figures.delta.real()) && std::isfinite(figures.delta.imag()) &&
                   std::isfinite(figures.deltaMagnitude) && std::isfinite(loop) &&
                   std::isfinite(numerator) && std::isfinite(muNumerator) &&
                   std::isfinite(muDenominator) && std::isfinite(muPrimeNumerator) &&
                   std::isfinite(muPrimeDenominator) && !std::isnan(figures.rollettK) &&
                   !std::isnan(figures.mu) && !std::isnan(figures.muPrime);
  figures.unconditionallyStable =
      figures.finite && figures.rollettK > 1 && figures.deltaMagnitude < 1;
  return figures;
}

}  // namespace msmatch::amplifier
