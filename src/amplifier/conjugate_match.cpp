#include "amplifier/conjugate_match.h"

#include <algorithm>
#include <cmath>

namespace msmatch::amplifier {

namespace {

// 2 conj(C) / (B + sqrt(B^2 - 4 |C|^2)), the root inside the unit circle.
Complex matchedReflection(double b, Complex c) {
  const double discriminant = std::max(0.0, b * b - 4 * std::norm(c));
  return 2.0 * std::conj(c) / (b + std::sqrt(discriminant));
}

}  // namespace

Complex impedanceOf(Complex gamma, double referenceOhms) {
  return referenceOhms * (1.0 + gamma) / (1.0 - gamma);
}

double decibels(double powerRatio) { return 10 * std::log10(powerRatio); }

ConjugateMatch simultaneousConjugateMatch(const SParameters& s, PortResistances references,
                                          const Stability& stability) {
  const double input = std::norm(s.s11);
  const double output = std::norm(s.s22);
  const double delta = std::norm(stability.delta);
  ConjugateMatch match{};
  match.gammaSource =
      matchedReflection(1 + input - output - delta, s.s11 - stability.delta * std::conj(s.s22));
  match.gammaLoad =
      matchedReflection(1 + output - input - delta, s.s22 - stability.delta * std::conj(s.s11));
  match.sourceImpedance = impedanceOf(match.gammaSource, references.port1Ohms);
  match.loadImpedance = impedanceOf(match.gammaLoad, references.port2Ohms);
  const double forward = std::abs(s.s21);
  const double reverse = std::abs(s.s12);
  const double x = (1 - input - output + delta) / (2 * forward);
  match.maximumAvailableGain = forward / (x + std::sqrt(std::max(0.0, x * x - reverse * reverse)));
  match.maximumAvailableGainDb = decibels(match.maximumAvailableGain);
  return match;
}

}  // namespace msmatch::amplifier
