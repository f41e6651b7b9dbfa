#pragma once
// A two-port between a chosen source and load reflection (Gonzalez,
// "Microwave Transistor Amplifiers", 2nd ed. 1997, ch. 2 and 3), against the
// ports' reference resistances:
//
//   Gamma_in  = S11 + S12 S21 Gamma_L / (1 - S22 Gamma_L)
//   Gamma_out = S22 + S12 S21 Gamma_S / (1 - S11 Gamma_S)
//   G_T = (1 - |Gamma_S|^2) |S21|^2 (1 - |Gamma_L|^2)
//         / |(1 - S11 Gamma_S)(1 - S22 Gamma_L) - S12 S21 Gamma_S Gamma_L|^2
//   G_P = |S21|^2 (1 - |Gamma_L|^2) / ((1 - |Gamma_in|^2) |1 - S22 Gamma_L|^2)
//   G_A = |S21|^2 (1 - |Gamma_S|^2) / (|1 - S11 Gamma_S|^2 (1 - |Gamma_out|^2))
//
// the transducer, operating and available power gains, power ratios.
#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

Complex inputReflection(const SParameters& s, Complex gammaLoad);
Complex outputReflection(const SParameters& s, Complex gammaSource);

double transducerGain(const SParameters& s, Complex gammaSource, Complex gammaLoad);
double operatingGain(const SParameters& s, Complex gammaLoad);
double availableGain(const SParameters& s, Complex gammaSource);

// Whether a source reflection keeps the two-port stable at its output: a
// passive source (|Gamma_S| < 1) that gives |Gamma_out| < 1; likewise a
// load and |Gamma_in|.
bool stableSource(const SParameters& s, Complex gammaSource);
bool stableLoad(const SParameters& s, Complex gammaLoad);

}  // namespace msmatch::amplifier
