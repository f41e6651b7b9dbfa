#pragma once
// A via to ground at a shorted stub's end: a plated cylinder through the
// substrate, inside a pad as wide as the stub. Its inductance is
// M. E. Goldfarb and R. A. Pucel, "Modeling via hole grounds in microstrip",
// IEEE Microwave and Guided Wave Letters 1 (6), 1991, pp. 135-137:
// L = mu0 / (2 pi) [h ln((h + sqrt(r^2 + h^2)) / r) + 1.5 (r - sqrt(r^2 + h^2))].

namespace msmatch::board {

// The via's diameter when none is given: 0.3 mm, a common drilled via.
inline constexpr double defaultViaDiameterIn = 0.3 / 25.4;

// Henries, of a via of the diameter through a substrate of the height
// (inches, both above zero).
double goldfarbPucelViaHenries(double diameterIn, double heightIn);

// A pad the stub's width holds the drill only when the stub is at least as
// wide as the via.
bool viaFitsPad(double diameterIn, double stubWidthIn);

}  // namespace msmatch::board
