#pragma once
// Two-port S-parameters over frequency as a Touchstone file holds them, in
// plain double precision: what the reader gives and the writer takes.
#include <array>
#include <complex>
#include <optional>
#include <string>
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

// A two-port's noise parameters at one frequency. The optimum source
// reflection is against the reference of port 1.
struct NoisePoint {
  double frequencyGhz;
  double minimumNoiseFigureDb;
  Complex optimumReflection;
  double normalisedNoiseResistance;  // Rn / R of port 1
};

struct TwoPortData {
  // The reference resistance of each port, ohms: the option line's R for
  // both, or a version 2.0 file's [Reference].
  std::array<double, 2> referenceOhms;
  // Frequencies strictly increasing, at least one point.
  std::vector<TwoPortPoint> points;
  // Frequencies strictly increasing; empty when the file gives none.
  std::vector<NoisePoint> noise;
  // Noise data that cannot be used does not refuse the S-parameters: it is
  // refused when asked for, "FILE:LINE: what", and noise is then empty.
  std::optional<std::string> noiseTrouble;
};

}  // namespace msmatch::touchstone
