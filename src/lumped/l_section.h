#pragma once
// The lumped L section: two reactive parts, one in series and one in shunt,
// that make a network with Zb at its far end show conj(Za) at the Za end.
// Either part stands next to Zb:
//   shunt at Zb, series at Za: possible when Ra <= |Zb|^2 / Rb (the shunt
//     part turns Zb's admittance to a point of resistance Ra);
//   series at Zb, shunt at Za: possible when Rb <= |Za|^2 / Ra (the series
//     part turns Zb to a point of conductance Ga, conj(Za)'s).
// Each has two solutions, one of either sign of the node's reactance, and
// for ends of positive resistance at least one of the two is possible. A
// part whose reactance comes out zero (within a rounding) is left out, and
// a network both sides give is listed once. Ideal parts, henries and
// farads at the design frequency.
#include <vector>

#include "line_theory/transmission_line.h"
#include "network/end_check.h"
#include "network/network.h"

namespace msmatch::lumped {

struct LSection {
  network::Network network;  // kind lumped, from the Zb end
  // The loaded Q of the match: |X| / R of the node between the two parts,
  // the same seen either way at a conjugate match.
  double loadedQ;
};

struct LSectionDesign {
  std::optional<network::EndRefusal> refusal;  // none when designed
  // Shunt-at-Zb solutions first (the node's reactance negative, then
  // positive), then series-at-Zb ones (the same); a root counted once where
  // the two of a side coincide.
  std::vector<LSection> solutions;
};

LSectionDesign designLSection(Impedance za, Impedance zb, double frequencyGhz);

}  // namespace msmatch::lumped
