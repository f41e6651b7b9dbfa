#pragma once
// Where on the series line the stub goes: the points, counted from Zb, at
// which the line's input admittance has the conductance of conj(Za), so that
// the stub's susceptance can make up the rest.
//
// Along a lossless line of impedance Z0 the reflection of Zb turns at a
// constant magnitude |G|, and the normalised conductance at angle t of the
// reflection is (1 - |G|^2) / (1 + |G|^2 + 2 |G| cos t). It sweeps out the
// range from 1 / S to S (S the standing wave ratio of Zb on the line) twice
// in every half wavelength: a conductance inside the range is met at two
// points, one at either edge.

#include <vector>

#include "line_theory/transmission_line.h"

namespace msmatch::stub {

// How far past the edge of the range a conductance may seem to lie and
// still count as reached: the rounding of a conductance that lies on the
// edge. It is taken as on the edge.
inline constexpr double reachRoundingAllowance = 1e-12;

// The positions in wavelengths from Zb, ascending, each from 0 up to (not
// including) 0.5: two, one where the conductance touches the edge of the
// range, none where it lies outside (the line of this impedance cannot
// reach it). Za and Zb with positive real parts, Z0 positive.
std::vector<double> stubPositionsWavelengths(Impedance za, Impedance zb, double lineImpedanceOhms);

}  // namespace msmatch::stub
