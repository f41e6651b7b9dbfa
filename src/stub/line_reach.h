#pragma once
// Which line impedances reach conj(Za) from Zb, and the impedance the
// network takes when the default one does not.
//
// A line of impedance Z0 reaches when conj(Za)'s conductance Ga lies within
// the range of conductance the line sweeps out from Zb. Written out in the
// impedances, that is
//   Z0^2 Ga (Rb Ga - 1) <= Ga |Zb|^2 - Rb,
// so the impedances that reach are all of them, or those from an edge up
// (Rb Ga < 1 with Ga below Zb's conductance Rb / |Zb|^2), or those from zero
// up to an edge (Rb Ga > 1).

#include <optional>

#include "line_theory/transmission_line.h"

namespace msmatch::stub {

inline constexpr double defaultImpedanceOhms = 50;

// The default rule: when 50 ohm does not reach, the line takes the edge of
// reach moved further from 50 ohm by a quarter of itself (times 1.25 above,
// over 1.25 below). That is the smallest change from 50 ohm that keeps a
// margin: at the edge itself the two stub positions merge into one, and a
// strip a hair off that impedance could not reach conj(Za) at all.
inline constexpr double reachMargin = 1.25;

struct ReachEdge {
  double impedanceOhms;
  bool reachesAbove;  // the impedances from the edge up reach; else those up to it
};

// The edge, or none when every line impedance reaches. Za and Zb with
// positive real parts.
std::optional<ReachEdge> reachEdge(Impedance za, Impedance zb);

// The impedance of the default rule for a pair that 50 ohm does not reach.
double impedanceBeyondEdge(const ReachEdge& edge);

}  // namespace msmatch::stub
