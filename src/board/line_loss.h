#pragma once
// The losses of a microstrip line, when a board states them, as
// attenuation in nepers per inch:
// - in the conductor: R. A. Pucel, D. J. Masse and C. P. Hartwig, "Losses in
//   microstrip", IEEE Transactions on Microwave Theory and Techniques 16 (6),
//   1968, pp. 342-350 (with its correction, MTT-16 (12), p. 1064), the
//   strip's current by Wheeler's incremental inductance over the three
//   ranges of W / h, the strip of positive thickness and many skin depths
//   thick;
// - its surface roughness: E. Hammerstad and O. Bekkadal, "Microstrip
//   Handbook", ELAB report STF44 A74169, University of Trondheim, 1975:
//   the conductor loss times 1 + (2 / pi) atan(1.4 (Delta / delta)^2), Delta
//   the RMS roughness and delta the skin depth;
// - in the dielectric: the filling factor of the same 1968 paper,
//   alpha = (pi f / c) er / sqrt(eeff) (eeff - 1) / (er - 1) tan(delta).

#include "board/board.h"

namespace msmatch::board {

// Annealed copper, S/m.
inline constexpr double copperConductivity = 5.8e7;

struct LineLoss {
  double conductivitySiemensPerMetre = 0;  // zero: a perfect conductor
  double roughnessRmsMetres = 0;
  double lossTangent = 0;
};

bool isLossless(const LineLoss& loss);

// Metres, in a conductor of the conductivity (above zero) at the frequency
// (above zero).
double skinDepthMetres(double frequencyGhz, double conductivitySiemensPerMetre);

// 1 + (2 / pi) atan(1.4 (roughness / skin depth)^2): 1 for a smooth
// surface, at most 2.
double hammerstadBekkadalRoughness(double roughnessRmsMetres, double skinDepthMetres);

// The strip's conductor loss at a frequency over its surface resistance:
// what Pucel's forms give with Rs = 1 ohm, in nepers per inch. Its width, a
// board of positive conductor thickness and the strip's static impedance.
double pucelConductorLossPerOhm(double widthIn, const Board& board, double staticImpedanceOhms);

// Nepers per inch: the conductor's at the frequency, with the roughness.
double conductorAttenuationPerIn(double lossPerOhm, double frequencyGhz, const LineLoss& loss);

// Nepers per inch: the dielectric's, of a strip of the effective
// permittivity on a substrate of er.
double dielectricAttenuationPerIn(double dielectricConstant, double effectivePermittivity,
                                  double frequencyGhz, double lossTangent);

}  // namespace msmatch::board
