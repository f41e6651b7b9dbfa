#pragma once
// S-parameters taken from one pair of port reference resistances to
// another, by the generalised formula of Kurokawa ("Power waves and the
// scattering matrix", IEEE Trans. MTT 13, 1965), with no detour through the
// impedance matrix, which a transistor's parameters need not have:
//
//   S' = C (S - G) (I - G S)^-1 C^-1,  G = diag(g1, g2),
//   g_i = (R'_i - R_i) / (R'_i + R_i),  C = diag(1 / sqrt(1 - g_i^2)).
//
// Written out for two ports, with D = (1 - g1 S11)(1 - g2 S22) - g1 g2 S12 S21:
//
//   S'11 = ((S11 - g1)(1 - g2 S22) + g2 S12 S21) / D
//   S'22 = ((S22 - g2)(1 - g1 S11) + g1 S12 S21) / D
//   S'21 = S21 sqrt((1 - g1^2)(1 - g2^2)) / D,  and S'12 likewise.
//
// For real references power waves and pseudo-waves are the same, so a
// circuit simulator's renormalisation gives the same parameters.
#include "amplifier/s_parameters.h"

namespace msmatch::amplifier {

// The parameters against the resistances `to`; exactly the given ones when
// `to` is `from`. Not finite where D is zero.
SParameters renormalised(const SParameters& s, PortResistances from, PortResistances to);

}  // namespace msmatch::amplifier
