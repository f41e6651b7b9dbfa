#include "board/board_model.h"

#include "board/dispersion_model.h"
#include "board/static_model.h"

#include <cmath>

namespace msmatch::board {

bool modelTakes(const Board& board, double frequencyGhz) {
  const auto finite = [](double value) { return std::isfinite(value); };
  return finite(board.dielectricConstant) && board.dielectricConstant >= 1 &&
         finite(board.heightIn) && board.heightIn > 0 && finite(board.conductorIn) &&
         board.conductorIn >= 0 && finite(frequencyGhz) && frequencyGhz >= 0;
}

BoardStrip::BoardStrip(double widthIn, const Board& board)
    : heightIn_(board.heightIn),
      quasiStatic_(hammerstadJensenLine(widthIn, board)),
      dispersion_(widthIn / board.heightIn, board.dielectricConstant, quasiStatic_) {}

LineFigures BoardStrip::at(double frequencyGhz) const {
  const double permittivity =
      dispersion_.permittivity(frequencyGhz * heightIn_ * centimetresPerInch);
  const double impedance =
      dispersion_.impedance(permittivity, frequencyGhz * heightIn_ * millimetresPerInch);
  return {impedance, permittivity};
}

BoardLine boardLine(double widthIn, const Board& board, double frequencyGhz) {
  const BoardStrip strip(widthIn, board);
  return {strip.quasiStatic(), strip.at(frequencyGhz)};
}

}  // namespace msmatch::board
