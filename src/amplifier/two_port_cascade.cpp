#include "amplifier/two_port_cascade.h"

#include <cmath>

namespace msmatch::amplifier {

SParameters cascaded(const SParameters& a, const SParameters& b) {
  const Complex d = 1.0 - a.s22 * b.s11;
  return {a.s11 + a.s12 * a.s21 * b.s11 / d, a.s21 * b.s21 / d, a.s12 * b.s12 / d,
          b.s22 + b.s12 * b.s21 * a.s22 / d};
}

SParameters reversed(const SParameters& s) { return {s.s22, s.s12, s.s21, s.s11}; }

AmplifierFigures amplifierFigures(const SParameters& s) {
  return {10 * std::log10(std::norm(s.s21)), -20 * std::log10(std::abs(s.s11)),
          -20 * std::log10(std::abs(s.s22))};
}

}  // namespace msmatch::amplifier
