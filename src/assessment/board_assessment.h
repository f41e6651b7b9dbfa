#pragma once
// The board assessment of a design: the board design (the width and length
// the board model needs) with its check under the board model, the
// reported strip judged under the same model, and the warnings. Plain
// numbers in, so that every front end can assess alike.
#include <optional>

#include "assessment/board_check.h"
#include "assessment/board_warnings.h"
#include "board/board_design.h"

namespace msmatch {

struct AssessedDesign {
  Impedance za;
  Impedance zb;
  double frequencyGhz;
  board::Board board;
  double lineImpedanceOhms;
  double electricalLengthDeg;
  double reportedWidthIn;
  double reportedLengthIn;
  double programEffectivePermittivity;  // of the program's guide wavelength
};

struct BoardDesignCheck {
  board::BoardDesign design;  // found
  BoardStripCheck check;
};

struct BoardAssessment {
  std::optional<BoardDesignCheck> design;        // none when the model cannot reach the line
  std::optional<BoardStripCheck> reportedStrip;  // none when there is no strip to judge
  BoardWarnings warnings;
  int modelEvaluations = 0;  // of the width search and of both checks
};

// The ranges of all three published forms at once: W / h, er and h / lambda0
// inside them are covered by every form's stated accuracy.
struct ModelRange {
  double minWidthRatio;
  double maxWidthRatio;
  double minDielectricConstant;
  double maxDielectricConstant;
  double maxHeightOverWavelength;
};
ModelRange boardModelRange();

// What one strip's width tells: thinner than its conductor, a W / h beyond
// the models, a design frequency above its transverse resonance.
void warnOfStrip(double widthIn, const board::Board& board, double frequencyGhz,
                 BoardWarnings& warnings);
// What the board and the frequency tell, whatever the strip.
void warnOfBoard(const board::Board& board, double frequencyGhz, BoardWarnings& warnings);

// sought: whether the strips' checks find their bands (the dialogue's
// --board shows none).
BoardAssessment assessOnBoard(const AssessedDesign& design,
                              network::BandSought sought = network::BandSought::yes);

// The warnings of one strip on a board at a frequency, whatever it is for:
// the model's ranges, the frequency limits, the unit mistakes.
BoardWarnings stripWarnings(double widthIn, const board::Board& board, double frequencyGhz);
// Those of the board and the frequency alone, for a strip the model has no
// width for.
BoardWarnings boardWarnings(const board::Board& board, double frequencyGhz);
// Why the board design has no width; none for a width found.
std::optional<BoardWarning> noWidthWarning(board::WidthVerdict verdict);

// A strip of the design's request on its board: the board design's or the
// reported one.
StripOnBoard stripOf(const AssessedDesign& design, double widthIn, double lengthIn);

}  // namespace msmatch
