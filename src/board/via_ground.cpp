#include "board/via_ground.h"

#include <cmath>
#include <numbers>

#include "board/board.h"

namespace msmatch::board {

double goldfarbPucelViaHenries(double diameterIn, double heightIn) {
  constexpr double mu0 = 4e-7 * std::numbers::pi;  // H/m
  const double r = diameterIn / 2 * metresPerInch;
  const double h = heightIn * metresPerInch;
  const double slant = std::hypot(r, h);
  return mu0 / (2 * std::numbers::pi) * (h * std::log((h + slant) / r) + 1.5 * (r - slant));
}

bool viaFitsPad(double diameterIn, double stubWidthIn) { return diameterIn <= stubWidthIn; }

}  // namespace msmatch::board
