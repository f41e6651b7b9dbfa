#pragma once
// A transistor's S-parameters at one frequency, in plain double precision,
// with the reference resistance of each port.
#include <complex>

namespace msmatch::amplifier {

using Complex = std::complex<double>;

struct SParameters {
  Complex s11;
  Complex s21;
  Complex s12;
  Complex s22;
};

// Ohms: the reference of port 1 (the input), then of port 2 (the output).
struct PortResistances {
  double port1Ohms;
  double port2Ohms;
};

}  // namespace msmatch::amplifier
