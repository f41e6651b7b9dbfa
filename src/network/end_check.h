#pragma once
// The ends a lossless network is designed between, for every kind: both
// with positive resistance and a Q of at most maximumEndQ.
#include <optional>

#include "line_theory/transmission_line.h"

namespace msmatch::network {

// The largest Q of an end a network is designed for. Matching an end of Q
// takes a network of loaded Q about as high, whose loss and band grow with
// it: an etched microstrip line's unloaded Q is a few hundred at best, so
// above 1000 the lossless design is a fiction (at Q 1e31 a dead short and
// RETURN LOSS 0 DB).
inline constexpr double maximumEndQ = 1000;

enum class EndRefusal {
  // Za or Zb with a negative real part, or not finite: with the other end
  // passive no lossless network matches at all.
  notPassive,
  // Za or Zb a pure reactance (and neither active): where the other end has
  // resistance no lossless network matches.
  withoutResistance,
  // Za or Zb with a Q, |X| / R, above maximumEndQ.
  qTooHigh,
};

// None when a network is designed between the two ends.
std::optional<EndRefusal> endRefusal(Impedance za, Impedance zb);

}  // namespace msmatch::network
