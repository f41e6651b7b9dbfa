#pragma once
// The single-stub network laid out on a board: the width and length of the
// series line and of the stub under the board model at the design
// frequency, and the check of the whole network under the same model, each
// line with its own dispersion at every frequency.
//
// As in the check of a single section, Za and Zb keep their values at every
// frequency and the lines are lossless. The open stub's end is taken as an
// ideal open: the fringing field that makes it look a little longer is not
// modelled.

#include <optional>

#include "board/board.h"
#include "board/board_design.h"
#include "line_theory/transmission_line.h"
#include "stub/single_stub.h"
#include "stub/stub_network.h"

namespace msmatch::stub {

// The network as drawn: the two strips.
struct StubBoardNetwork {
  board::Board board;
  double lineWidthIn;
  double lineLengthIn;
  double stubWidthIn;
  double stubLengthIn;
  StubEnd end;
};

// Each strip's impedance and electrical length at the frequency (GHz, zero
// or more) under the board model.
StubNetworkSections boardSectionsAt(const StubBoardNetwork& network, double frequencyGhz);

// The reflection against conj(Za) at the frequency, Zb at the far end.
double boardReflection(const StubBoardNetwork& network, Impedance za, Impedance zb,
                       double frequencyGhz);

// The VSWR 1.5 band, found numerically (band_scan.h) within zero to twice
// the design frequency.
struct StubBandGhz {
  double lowGhz;      // 0 when the band reaches down to zero frequency
  double highGhz;     // twice the design frequency when highAtScanTop
  double fractional;  // (high - low) / design frequency
  bool highAtScanTop;
};

struct StubBoardCheck {
  Impedance inputImpedance;  // at the Za end, Zb at the far end, at the design frequency
  double reflection;         // against conj(Za)
  double returnLossDb;
  double standingWaveRatio;
  std::optional<StubBandGhz> band;  // none when the design frequency is outside it
};

StubBoardCheck checkOnBoard(const StubBoardNetwork& network, Impedance za, Impedance zb,
                            double frequencyGhz);

struct StubOnBoard {
  board::BoardDesign line;  // the series line: its width, length and figures
  board::BoardDesign stub;
  // When both widths are found: the network as drawn (for the reflection at
  // other frequencies) and its check.
  std::optional<StubBoardNetwork> network;
  std::optional<StubBoardCheck> check;
};

// One solution of a designed network on the board at the design frequency.
StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const board::Board& board);

}  // namespace msmatch::stub
