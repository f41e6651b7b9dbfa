#pragma once
// The frequency dependence of a microstrip's figures, each in the form and
// the units of its paper:
// - the effective permittivity: M. Kirschning and R. H. Jansen, "Accurate
//   model for effective dielectric constant of microstrip with validity up
//   to millimetre-wave frequencies", Electronics Letters 18 (6), 1982,
//   pp. 272-273; the product f h in GHz cm;
// - the impedance: R. H. Jansen and M. Kirschning, "Arguments and an
//   accurate model for the power-current formulation of microstrip
//   characteristic impedance", Archiv fur Elektronik und Ubertragungstechnik
//   (AEU) 37, 1983, pp. 108-112; the normalised frequency fn = f h in GHz mm.

#include "board/board.h"

namespace msmatch::board {

// eeff(f) = er - (er - eeff(0)) / (1 + P(f)), for width ratio u = W / h.
double kirschningJansenPermittivity(double widthRatio, double dielectricConstant,
                                    double staticPermittivity, double frequencyHeightGhzCm);

// Z0(f) = Z0(0) (R13 / R14)^R17, from the static line and the effective
// permittivity at the same frequency.
double jansenKirschningImpedance(double widthRatio, double dielectricConstant,
                                 const LineFigures& staticLine, double dispersedPermittivity,
                                 double normalisedFrequencyGhzMm);

}  // namespace msmatch::board
