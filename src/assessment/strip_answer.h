#pragma once
// One strip on a board, asked for by its impedance (the width that has it)
// or by its width (the impedance it has), under the board model at the
// frequency: the line calculator's answer, with the warnings of the
// model's ranges and of the unit mistakes.
#include <optional>

#include "assessment/board_warnings.h"
#include "board/board.h"

namespace msmatch {

enum class StripAsked { impedance, width };

struct StripQuestion {
  StripAsked asked;
  double value;  // ohms, or inches
};

struct StripAnswer {
  // None when the model has no strip of the impedance asked (its warning
  // says why).
  std::optional<double> widthIn;
  board::LineFigures quasiStatic{};  // at zero frequency
  board::LineFigures atFrequency{};
  double guideWavelengthIn = 0;  // lambda0 / sqrt(eeff) at the frequency
  double quarterWaveIn = 0;
  BoardWarnings warnings;
};

StripAnswer answerStrip(const StripQuestion& question, const board::Board& board,
                        double frequencyGhz);

}  // namespace msmatch
