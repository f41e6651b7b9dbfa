#include "board/model_validity.h"

#include <cmath>
#include <numbers>

namespace msmatch::board {

double heightOverWavelength(double heightIn, double frequencyGhz) {
  return heightIn * frequencyGhz / lightInchGhz;
}

double transverseResonanceGhz(double widthIn, const Board& board) {
  return lightInchGhz /
         (std::sqrt(board.dielectricConstant) * (2 * widthIn + 0.8 * board.heightIn));
}

double surfaceWaveCouplingGhz(const Board& board) {
  const double er = board.dielectricConstant;
  if (!(er > 1)) return std::numeric_limits<double>::infinity();
  return lightInchGhz * std::atan(er) /
         (std::numbers::sqrt2 * std::numbers::pi * board.heightIn * std::sqrt(er - 1));
}

}  // namespace msmatch::board
