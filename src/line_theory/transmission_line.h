#pragma once
// A uniform lossless line section between two impedances, in plain
// double-precision transmission-line theory: the impedance seen at the Za end
// with Zb at the other end, how well it matches Za, and over what band.
//
// The match is a conjugate one: the section is right when the Za end sees
// conj(Za), so the reflection there is |Zin - conj(Za)| / |Zin + Za|. Over
// frequency, Za and Zb are held at their values and the electrical length
// grows in proportion to the frequency (no dispersion).
#include <complex>
#include <optional>

namespace msmatch {

using Impedance = std::complex<double>;

struct UniformSection {
  double characteristicImpedance;  // ohms
  double electricalLengthRad;      // at the design frequency
};

// Z0 (Zb cos t + j Z0 sin t) / (Z0 cos t + j Zb sin t).
Impedance inputImpedance(Impedance zb, UniformSection section);

// |Zin - conj(Za)| / |Zin + Za|; not finite when Zin + Za is zero.
double reflectionMagnitude(Impedance zin, Impedance za);

// -20 log10 |G|: infinite for a perfect match.
double returnLossDb(double reflection);

// (1 + |G|) / (1 - |G|); not a number from |G| = 1 on, where no standing
// wave ratio exists.
double standingWaveRatio(double reflection);

// The reflection of a standing wave ratio: (s - 1) / (s + 1).
double reflectionOfStandingWaveRatio(double ratio);

// A band of frequencies as ratios to the design frequency.
struct FrequencyBand {
  double lowRatio;   // 0 when the band reaches down to zero frequency
  double highRatio;  // infinite when the reflection never leaves the limit
};

// The contiguous band around the design frequency in which the reflection
// stays at or below the limit; none when it is above the limit there.
std::optional<FrequencyBand> matchBand(Impedance za, Impedance zb, UniformSection section,
                                       double reflectionLimit);

}  // namespace msmatch
