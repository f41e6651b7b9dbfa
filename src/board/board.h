#pragma once
// A microstrip board as the board model takes it: the substrate and the
// conductor, lengths in inches.

namespace msmatch::board {

// The speed of light in inches per nanosecond (inch GHz), and the lengths of
// an inch in the units the papers write their products f h in.
inline constexpr double lightInchGhz = 299792458.0 / 0.0254 / 1e9;
inline constexpr double centimetresPerInch = 2.54;
inline constexpr double millimetresPerInch = 25.4;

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
