#include "amplifier/reflection_gains.h"

#include <complex>

namespace msmatch::amplifier {

Complex inputReflection(const SParameters& s, Complex gammaLoad) {
  return s.s11 + s.s12 * s.s21 * gammaLoad / (1.0 - s.s22 * gammaLoad);
}

Complex outputReflection(const SParameters& s, Complex gammaSource) {
  return s.s22 + s.s12 * s.s21 * gammaSource / (1.0 - s.s11 * gammaSource);
}

double transducerGain(const SParameters& s, Complex gammaSource, Complex gammaLoad) {
  const Complex denominator = (1.0 - s.s11 * gammaSource) * (1.0 - s.s22 * gammaLoad) -
                              s.s12 * s.s21 * gammaSource * gammaLoad;
  return (1 - std::norm(gammaSource)) * std::norm(s.s21) * (1 - std::norm(gammaLoad)) /
         std::norm(denominator);
}

double operatingGain(const SParameters& s, Complex gammaLoad) {
  return std::norm(s.s21) * (1 - std::norm(gammaLoad)) /
         ((1 - std::norm(inputReflection(s, gammaLoad))) * std::norm(1.0 - s.s22 * gammaLoad));
}

double availableGain(const SParameters& s, Complex gammaSource) {
  return std::norm(s.s21) * (1 - std::norm(gammaSource)) /
         (std::norm(1.0 - s.s11 * gammaSource) * (1 - std::norm(outputReflection(s, gammaSource))));
}

bool stableSource(const SParameters& s, Complex gammaSource) {
  return std::abs(gammaSource) < 1 && std::abs(outputReflection(s, gammaSource)) < 1;
}

bool stableLoad(const SParameters& s, Complex gammaLoad) {
  return std::abs(gammaLoad) < 1 && std::abs(inputReflection(s, gammaLoad)) < 1;
}

}  // namespace msmatch::amplifier
