#pragma once
// The Bode-Fano limit (Bode 1945, Fano 1950) on the band a lossless network
// can match a port over: the port's impedance near the design frequency f0
// taken as a resistor with one reactive part, fitted exactly at f0, and the
// widest band over which any lossless network keeps the reflection at or
// below Gamma (0.2 for VSWR 1.5):
//
//   parallel R C:  dw ln(1/Gamma) <= pi / (R C)
//   series R L:    dw ln(1/Gamma) <= pi R / L
//   series R C:    (1/w1 - 1/w2) ln(1/Gamma) <= pi R C
//   parallel R L:  (1/w1 - 1/w2) ln(1/Gamma) <= pi L / R
//
// The last two bound 1/w1 - 1/w2; for a band centred geometrically on f0
// (w1 w2 = w0^2) that is dw <= w0^2 times the bound. Of the two circuits of
// the reactance's sign, the one that follows the port's impedance closer
// over the points given is taken, and its largest relative deviation from
// them is stated as the fit's error.
#include <optional>
#include <string_view>
#include <vector>

#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

enum class PortCircuit { parallelRC, seriesRC, parallelRL, seriesRL };

struct PortImpedanceAt {
  double frequencyGhz;
  Complex impedanceOhms;
};

struct BodeFanoBound {
  PortCircuit circuit;
  double resistanceOhms;
  double reactivePart;    // farads or henries
  double fitError;        // max |Z circuit - Z| / |Z| over the points; 0 with none
  double widestBandGhz;   // the bound on the band
  double widestFraction;  // of f0
};

// None when the impedance at f0 has no reactance, or no resistance above
// zero: no finite bound.
std::optional<BodeFanoBound> bodeFanoBound(double f0Ghz, Complex impedanceAtF0,
                                           const std::vector<PortImpedanceAt>& near,
                                           double reflection);

// "parallel_rc", "series_rc", "parallel_rl", "series_rl".
std::string_view circuitWord(PortCircuit circuit);

// Its impedance at the frequency.
Complex circuitImpedance(PortCircuit circuit, double resistanceOhms, double reactivePart,
                         double frequencyGhz);

}  // namespace msmatch::amplifier
