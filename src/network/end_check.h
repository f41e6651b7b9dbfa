#pragma once
// The ends a lossless network is designed between, for every kind: both
// with positive resistance and a Q of at most maximumEndQ.
#include <optional>

#include "line_theory/transmission_line.h"
#include "network/end_limits.h"

namespace msmatch::network {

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
