#pragma once
// The circles of amplifier design on the Smith chart of a port (Gonzalez,
// "Microwave Transistor Amplifiers", 2nd ed. 1997, sections 3.3 to 3.6),
// with C1 = S11 - Delta conj(S22) and C2 = S22 - Delta conj(S11):
//
// - the output stability circle, the loads that give |Gamma_in| = 1:
//     centre conj(C2) / (|S22|^2 - |Delta|^2),
//     radius |S12 S21| / | |S22|^2 - |Delta|^2 |;
//   the input stability circle, the sources that give |Gamma_out| = 1,
//   likewise with S11 and C1;
// - the constant operating-gain circle of G_P = g |S21|^2 in the load plane:
//     centre g conj(C2) / (1 + g (|S22|^2 - |Delta|^2)),
//     radius sqrt(1 - 2 K |S12 S21| g + |S12 S21|^2 g^2) / |1 + g (|S22|^2 - |Delta|^2)|;
//   the constant available-gain circle of G_A in the source plane likewise
//   with S11 and C1.
#include <optional>
#include <vector>

#include "amplifier/s_parameters.h"
#include "amplifier/stability.h"

namespace msmatch::amplifier {

struct Circle {
  Complex centre;
  double radius;
};

struct StabilityCircle {
  Circle circle;
  // Which side of the circle holds the stable reflections: the side of the
  // chart's centre when the opposite port's |S| is below 1.
  bool stableInside;
};

// None when the circle is a straight line (|S22| = |Delta|, or |S11|).
std::optional<StabilityCircle> outputStabilityCircle(const SParameters& s);  // load plane
std::optional<StabilityCircle> inputStabilityCircle(const SParameters& s);   // source plane

// None when no load (source) gives that gain: above the maximum available
// gain of a stable two-port.
std::optional<Circle> operatingGainCircle(const SParameters& s, const Stability& stability,
                                          double gain);
std::optional<Circle> availableGainCircle(const SParameters& s, const Stability& stability,
                                          double gain);

// The gains the circles are drawn at: 1, 2 and 3 dB below the maximum
// available gain, or below the maximum stable gain when there is none.
std::vector<double> gainCircleLevelsDb(double topGainDb);

}  // namespace msmatch::amplifier
