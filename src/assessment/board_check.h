#pragma once
// A strip of a given width and length judged under the board model, between
// the request's Za and Zb: its figures at the design frequency, the
// impedance seen at the Za end, the reflection against conj(Za), and the
// VSWR 1.5 band with the board model evaluated afresh at every frequency
// (its dispersion moves both the impedance and the electrical length).
#include <vector>

#include "board/board.h"
#include "board/board_model.h"
#include "line_theory/match_check.h"

namespace msmatch {

struct StripOnBoard {
  Impedance za;
  Impedance zb;
  double frequencyGhz;  // above zero
  board::Board board;   // one the model takes
  double widthIn;       // above zero
  double lengthIn;
};

struct BoardStripCheck {
  board::LineFigures line;  // at the design frequency
  // The same shape as the check of the reported section: the section is
  // the strip's impedance and electrical length at the design frequency.
  MatchCheck check;
  int modelEvaluations;  // of the dispersion, one per frequency evaluated here
};

// The band's edges are found to within bandEdgeTolerance times the design
// frequency. An upper edge is looked for up to bandCeilingRatio times the
// design frequency, far beyond where the model holds; a band that is still
// open there has no upper edge (infinite).
inline constexpr double bandEdgeTolerance = 1e-6;
inline constexpr double bandCeilingRatio = 10;

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip);

// The same, going on from the strip as the board model has worked it out
// (the board design's width search ends on it) with its figures at the
// design frequency: only the band's frequencies are evaluated afresh.
BoardStripCheck checkStripOnBoard(const StripOnBoard& strip, const board::BoardStrip& onBoard,
                                  const board::LineFigures& atDesignFrequency);

// The impedance at the Za end at each frequency (GHz, zero or more), the
// board model evaluated afresh at each: at the design frequency the check's
// own. Zb itself at zero, where the line has no length.
std::vector<Impedance> inputImpedancesOnBoard(const StripOnBoard& strip,
                                              const std::vector<double>& frequenciesGhz);

}  // namespace msmatch
