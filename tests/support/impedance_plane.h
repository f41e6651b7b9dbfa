#pragma once
// Impedances drawn over the whole plane, for the sweeps of the single stub:
// resistances log-uniform from 0.1 to 10,000 ohm; the reactance, in half the
// draws uniform over +-10,000 ohm (the strongly reactive bulk of the plane),
// in the other half of a magnitude log-uniform from 0.1 to 10,000 ohm with
// either sign (the nearly resistive ones). The draws share the caller's
// engine, so that a sweep's other draws keep their places in its stream.
#include <cmath>
#include <random>

#include "line_theory/transmission_line.h"

namespace msmatch::sweep {

class ImpedancePlane {
 public:
  explicit ImpedancePlane(std::mt19937_64& random) : random_(random) {}

  double unit() { return unit_(random_); }
  double resistance() { return std::pow(10.0, -1 + 5 * unit()); }
  double reactance() {
    if (unit() < 0.5) return -10000 + 20000 * unit();
    const double magnitude = std::pow(10.0, -1 + 5 * unit());
    return unit() < 0.5 ? -magnitude : magnitude;
  }
  // The resistance first, then the reactance.
  Impedance impedance() {
    const double r = resistance();
    return {r, reactance()};
  }

 private:
  std::mt19937_64& random_;
  std::uniform_real_distribution<double> unit_{0, 1};
};

}  // namespace msmatch::sweep
