#pragma once
// A microstrip board as the board model takes it: the substrate and the
// conductor, lengths in inches.
#include "numeric/physical_constants.h"

namespace msmatch::board {

// The speed of light in inches per nanosecond (inch GHz).
inline constexpr double lightInchGhz = speedOfLightMetresPerSecond / metresPerInch / 1e9;

struct Board {
  double dielectricConstant;  // relative, at least 1
  double heightIn;            // substrate thickness, above zero
  double conductorIn;         // strip thickness, zero or more
};

// A line's two figures under the model.
struct LineFigures {
  double impedanceOhms;
  double effectivePermittivity;
};

}  // namespace msmatch::board
