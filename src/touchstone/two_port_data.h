#pragma once
// Two-port S-parameters over frequency as a Touchstone file holds them, in
// plain double precision: what the reader gives and the writer takes.
#include <array>
#include <complex>
#include <vector>

namespace msmatch::touchstone {

using Complex = std::complex<double>;

struct TwoPortPoint {
  double frequencyGhz;
  Complex s11;
  Complex s21;
  Complex s12;
  Complex s22;
};

struct TwoPortData {
  // The reference resistance of each port, ohms: the option line's R for
  // both, or a version 2.0 file's [Reference].
  std::array<double, 2> referenceOhms;
  // Frequencies strictly increasing, at least one point.
  std::vector<TwoPortPoint> points;
};

}  // namespace msmatch::touchstone
