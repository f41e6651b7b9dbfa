#include "board/board_model.h"

#include <cmath>

namespace msmatch::board {

bool modelTakes(const Board& board, double frequencyGhz) {
  const auto finite = [](double value) { return std::isfinite(value); };
  return finite(board.dielectricConstant) && board.dielectricConstant >= 1 &&
         finite(board.heightIn) && board.heightIn > 0 && finite(board.conductorIn) &&
         board.conductorIn >= 0 && finite(frequencyGhz) && frequencyGhz >= 0;
}

namespace {

// The two frequency products of the papers, in their units.
FrequencyDispersion frequencyTerms(const DielectricDispersion& dielectric, double heightIn,
                                   double frequencyGhz) {
  return FrequencyDispersion(dielectric, frequencyGhz * heightIn * centimetresPerInch,
                             frequencyGhz * heightIn * millimetresPerInch);
}

}  // namespace

BoardModel::BoardModel(const Board& board)
    : static_(board), dielectric_(board.dielectricConstant) {}

FrequencyDispersion BoardModel::atFrequency(double frequencyGhz) const {
  return frequencyTerms(dielectric_, static_.board.heightIn, frequencyGhz);
}

BoardStrip::BoardStrip(double widthIn, const Board& board)
    : BoardStrip(widthIn, BoardModel(board)) {}

BoardStrip::BoardStrip(double widthIn, const BoardModel& model)
    : heightIn_(model.board().heightIn),
      quasiStatic_(hammerstadJensenLine(widthIn, model.static_)),
      dispersion_(widthIn / heightIn_, model.dielectric_, quasiStatic_) {}

LineFigures BoardStrip::at(double frequencyGhz) const {
  return dispersion_.at(frequencyTerms(dispersion_.dielectric(), heightIn_, frequencyGhz));
}

BoardLine boardLine(double widthIn, const Board& board, double frequencyGhz) {
  const BoardStrip strip(widthIn, board);
  return {strip.quasiStatic(), strip.at(frequencyGhz)};
}

}  // namespace msmatch::board
