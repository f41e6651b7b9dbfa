#pragma once
// The simultaneous conjugate match of an unconditionally stable two-port:
// the source and load reflections that match both ports at once, and the
// gain it then gives, the maximum available gain:
//
//   B1 = 1 + |S11|^2 - |S22|^2 - |Delta|^2,  C1 = S11 - Delta conj(S22)
//   B2 = 1 + |S22|^2 - |S11|^2 - |Delta|^2,  C2 = S22 - Delta conj(S11)
//   Gamma_S = (B1 - sqrt(B1^2 - 4 |C1|^2)) / (2 C1),  Gamma_L likewise
//   MAG = |S21| / |S12| (K - sqrt(K^2 - 1))
//
// Each is evaluated in a form free of cancellation that holds at S12 = 0 as
// well: Gamma_S = 2 conj(C1) / (B1 + sqrt(B1^2 - 4 |C1|^2)), and
// MAG = |S21| / (x + sqrt(x^2 - |S12|^2)) with x = |S12| K, which is
// |S21|^2 / ((1 - |S11|^2)(1 - |S22|^2)) for a unilateral two-port.
#include "amplifier/s_parameters.h"
#include "amplifier/stability.h"

namespace msmatch::amplifier {

struct ConjugateMatch {
  // Against the port's reference resistance.
  Complex gammaSource;
  Complex gammaLoad;
  // The impedances the input and output networks present to the transistor.
  Complex sourceImpedance;
  Complex loadImpedance;
  double maximumAvailableGain;  // a power ratio
  double maximumAvailableGainDb;
};

// For an unconditionally stable two-port (stability.unconditionallyStable).
ConjugateMatch simultaneousConjugateMatch(const SParameters& s, PortResistances references,
                                          const Stability& stability);

// R (1 + Gamma) / (1 - Gamma).
Complex impedanceOf(Complex gamma, double referenceOhms);

// 10 log10 of a power ratio.
double decibels(double powerRatio);

}  // namespace msmatch::amplifier
