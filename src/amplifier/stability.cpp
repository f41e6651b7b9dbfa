#include "amplifier/stability.h"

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
  figures.mu = (1 - power(s.s11)) / (std::abs(s.s22 - figures.delta * std::conj(s.s11)) + loop);
  figures.muPrime =
      (1 - power(s.s22)) / (std::abs(s.s11 - figures.delta * std::conj(s.s22)) + loop);
  figures.unconditionallyStable = figures.rollettK > 1 && figures.deltaMagnitude < 1;
  return figures;
}

}  // namespace msmatch::amplifier
