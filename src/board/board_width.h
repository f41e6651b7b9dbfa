#pragma once
// The width a board needs: the strip whose impedance under the board model,
// at the design frequency, is the line impedance.

#include <optional>

#include "board/board.h"
#include "board/board_model.h"

namespace msmatch::board {

enum class WidthVerdict {
  found,
  // The line impedance is above the narrowest strip's: it needs a strip
  // narrower than the model allows.
  impedanceTooHigh,
  // The line impedance is below the widest strip's: it needs a strip wider
  // than the model allows.
  impedanceTooLow,
  // The board or the frequency is one the published forms do not take, or
  // the model gives no impedance on the way.
  boardOutsideModel,
};

struct BoardWidth {
  WidthVerdict verdict;
  double widthIn;    // the strip, when found; zero otherwise
  LineFigures line;  // its figures at the design frequency
  int modelEvaluations;
  // The strip found, as the model worked it out: its check goes on from it.
  std::optional<BoardStrip> strip;
};

// The search runs over the widths of the static model's stated range
// (W/h from 0.01 to 100) and stops when the strip is within a relative
// widthTolerance of the root, after at most widthEvaluationBudget model
// evaluations whatever the board.
inline constexpr double widthTolerance = 0.5e-9;
inline constexpr int widthEvaluationBudget = 40;

BoardWidth boardWidth(double lineImpedanceOhms, const Board& board, double frequencyGhz);

// The same, started from a width near the root (the classic width of the
// same line, say): when it is within five per cent the search takes a few
// evaluations; whatever the guess, at most widthEvaluationBudget. A guess
// that is no width gives the search over the whole range.
BoardWidth boardWidthNear(double lineImpedanceOhms, const Board& board, double frequencyGhz,
                          double nearWidthIn);

// A strip worked out at a frequency: its width, the strip and its figures.
struct StripAtFrequency {
  double widthIn;
  BoardStrip strip;
  LineFigures line;
};

// The same again on the board of model, started from a strip near the root
// that is evaluated at the design frequency already (the reported strip,
// whose own check needs it as well): its evaluation is not counted again.
BoardWidth boardWidthFrom(double lineImpedanceOhms, const BoardModel& model, double frequencyGhz,
                          const StripAtFrequency& near);

}  // namespace msmatch::board
