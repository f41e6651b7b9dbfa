#pragma once
// A two-port's noise figure against its source reflection, from its noise
// parameters (Rothe and Dahlke 1956; in Gonzalez, "Microwave Transistor
// Amplifiers", 2nd ed. 1997, section 4.3), F and Fmin power ratios:
//
//   F = Fmin + 4 rn |Gamma_S - Gamma_opt|^2 / ((1 - |Gamma_S|^2) |1 + Gamma_opt|^2)
//
// and its circles: with N = (F - Fmin) |1 + Gamma_opt|^2 / (4 rn), the
// sources of figure F lie on the circle of centre Gamma_opt / (1 + N) and
// radius sqrt(N (N + 1 - |Gamma_opt|^2)) / (1 + N). Two stages in cascade
// (Friis 1944): F = F1 + (F2 - 1) / G_A1, G_A1 the first's available gain.
#include <optional>

#include "amplifier/circles.h"
#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

struct NoiseParameters {
  double minimumNoiseFigureDb;
  Complex optimumReflection;         // against the input's reference
  double normalisedNoiseResistance;  // rn = Rn / the input's reference
};

// The noise figure in dB with the source reflection gammaSource.
double noiseFigureDb(const NoiseParameters& noise, Complex gammaSource);

// None below NFmin, or without noise resistance, where there is no circle.
std::optional<Circle> noiseCircle(const NoiseParameters& noise, double noiseFigureDb);

// The figures the circles are drawn at: NFmin + 0.25, 0.5 and 1 dB.
inline constexpr double noiseCircleStepsDb[] = {0.25, 0.5, 1};

// Two stages in cascade, each figure in dB, the first's available gain a
// power ratio.
double cascadeNoiseFigureDb(double firstDb, double firstAvailableGain, double secondDb);

// The noise parameters seen through a reference change: rn and Gamma_opt are
// taken from the file's input reference to the source's.
NoiseParameters renormalisedNoise(const NoiseParameters& noise, double fromOhms, double toOhms);

}  // namespace msmatch::amplifier
