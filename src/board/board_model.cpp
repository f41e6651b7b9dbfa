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

LineFigures dispersedLine(double widthIn, const Board& board, const LineFigures& quasiStatic,
                          double frequencyGhz) {
  const double u = widthIn / board.heightIn;
  const double er = board.dielectricConstant;
  const double permittivity = kirschningJansenPermittivity(
      u, er, quasiStatic.effectivePermittivity, frequencyGhz * board.heightIn * centimetresPerInch);
  const double impedance = jansenKirschningImpedance(
      u, er, quasiStatic, permittivity, frequencyGhz * board.heightIn * millimetresPerInch);
  return {impedance, permittivity};
}

BoardLine boardLine(double widthIn, const Board& board, double frequencyGhz) {
  const LineFigures quasiStatic = hammerstadJensenLine(widthIn, board);
  return {quasiStatic, dispersedLine(widthIn, board, quasiStatic, frequencyGhz)};
}

}  // namespace msmatch::board
