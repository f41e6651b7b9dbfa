#pragma once
// The transformer networks of a request: between Za and Zb, complex or
// not, a quarter-wave transformer of N sections with, at each complex end,
// a series line that turns it real first (end_lines.h). The lines are of
// the system's impedance: the real Za, or for a complex Za the one given
// (50 ohm when none is). Each complex end is turned to the standing wave's
// maximum and to its minimum, and every combination designed; the one of
// the shortest end lines is recommended: the least length and loss, and the
// least turning with frequency (with a real Za the transformers of both
// points have the same ratio, S).
//
// The cascade runs from the Zb end to the Za end, as every network's: the
// line at Zb, the sections from the Zb side, the line at Za.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "line_theory/transmission_line.h"
#include "network/network.h"
#include "transformer/end_lines.h"
#include "transformer/quarter_wave_transformer.h"

namespace msmatch::transformer {

// The kind's words: binomial, chebyshev.
std::string_view responseWord(TransformerResponse response);

struct TransformerKind {
  TransformerResponse response;
  int sections;       // 1 to maximumSections
  double ripple = 0;  // the Chebyshev's, as a reflection magnitude
};

struct TransformerNetworkRequest {
  Impedance za;  // the end the network is seen from (it shows conj(Za))
  Impedance zb;
  double frequencyGhz;
  TransformerKind kind;
  // The end lines' impedance for a complex Za; none: 50 ohm.
  std::optional<double> systemImpedanceOhms;
};

// 50 ohm, the end lines' impedance for a complex Za unless one is given.
inline constexpr double defaultSystemImpedanceOhms = 50;

enum class TransformerNetworkVerdict {
  designed,
  endNotPassive,         // a negative real part, or not finite
  endWithoutResistance,  // a pure reactance
  endQTooHigh,           // |X| / R above network::maximumEndQ
  impedanceNotPositive,  // the system impedance given
  rippleNotBelowEnds,    // in every combination of the ends
  notConverged,          // in every combination of the ends
};

struct TransformerSolution {
  network::Network cascade;          // ideal, no strips
  std::optional<RealPoint> zbPoint;  // none: Zb is real, no line
  std::optional<RealPoint> zaPoint;  // none: Za is real, no line
  double endLinesRad;                // the end lines' electrical length, both
  std::optional<EqualRippleBand> band;
};

struct TransformerNetworks {
  TransformerNetworkVerdict verdict;
  // Zb's maximum before its minimum, and for each Za's the same; a
  // combination whose ripple no band has is left out.
  std::vector<TransformerSolution> solutions;
  std::size_t recommended = 0;  // the shortest end lines, the first of equals
};

TransformerNetworks designTransformerNetworks(const TransformerNetworkRequest& request);

}  // namespace msmatch::transformer
