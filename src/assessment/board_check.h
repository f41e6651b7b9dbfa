#pragma once
// A strip of a given width and length judged under the board model, between
// the request's Za and Zb: its figures at the design frequency, the
// impedance seen at the Za end, the reflection against conj(Za), and the
// VSWR 1.5 band with the board model evaluated at every frequency (its
// dispersion moves both the impedance and the electrical length), by the
// network layer's evaluator and band finder.
#include <vector>

#include "board/board.h"
#include "board/board_model.h"
#include "network/match_check.h"
#include "network/network.h"
#include "network/network_check.h"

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
  int modelEvaluations;      // of the dispersion, one per frequency evaluated here
  network::Network network;  // the strip as a network of one series line, drawn
};

// The band's edges are found to within 1e-6 of the design frequency, an
// upper edge up to ten times it (network::boardSectionBandSearch).
BoardStripCheck checkStripOnBoard(const StripOnBoard& strip);

// The same on the board of model, going on from the strip as the model has
// built it and its figures at the design frequency (the board design's
// width search ends on them): neither is worked out again.
BoardStripCheck checkStripOnBoard(const StripOnBoard& strip, const board::BoardModel& model,
                                  const board::BoardStrip& onBoard,
                                  const board::LineFigures& atDesignFrequency,
                                  network::BandSought sought = network::BandSought::yes);

// The strip as a network of one series line, drawn on its board: its
// impedance and electrical length at the design frequency under the model.
network::Network stripNetwork(const StripOnBoard& strip, const board::LineFigures& atDesign);

// The impedance at the Za end at each frequency (GHz, zero or more), the
// board model evaluated afresh at each: at the design frequency the check's
// own. Zb itself at zero, where the line has no length.
std::vector<Impedance> inputImpedancesOnBoard(const StripOnBoard& strip,
                                              const std::vector<double>& frequenciesGhz);

}  // namespace msmatch
