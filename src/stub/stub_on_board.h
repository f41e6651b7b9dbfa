#pragma once
// The single-stub network laid out on a board: the width and length of the
// series line and of the stub under the board model at the design
// frequency, and the check of the whole network under the same model, each
// line with its own dispersion at every frequency (the network layer's
// evaluator and band finder, the band to 1e-10 of the design frequency
// within twice it).
//
// As in the check of a single section, Za and Zb keep their values at every
// frequency and the lines are lossless; the stub's end is an ideal open or
// short. With an etching the network is also laid out and checked as it is
// to be etched: the stub drawn shorter by what its open end or via adds
// (etched_stub.h), judged with them and with the lines' losses where the
// etching states them. The junction of the stub and the line is not
// modelled.

#include <optional>

#include "board/board.h"
#include "board/board_design.h"
#include "line_theory/transmission_line.h"
#include "network/etching.h"
#include "network/match_check.h"
#include "network/network.h"
#include "network/network_check.h"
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

// The reflection against conj(Za) at one frequency, Zb at the far end.
double boardReflection(const StubBoardNetwork& network, Impedance za, Impedance zb,
                       double frequencyGhz);

struct StubOnBoard {
  board::BoardDesign line;  // the series line: its width, length and figures
  board::BoardDesign stub;
  // The ideal cascade of the solution, each strip set when its width is
  // found: the board design, without the stub's end.
  network::Network cascade;
  // When both widths are found: the network as drawn and its check, whose
  // band has no upper edge (infinite) when it holds up to twice the design
  // frequency.
  std::optional<StubBoardNetwork> network;
  std::optional<MatchCheck> check;
  // With an etching, when both widths are found (and the conductor has a
  // thickness for a conductor loss): the cascade to etch (its stub
  // shortened) and its check on the etched board, with its insertion loss
  // when the lines are lossy.
  std::optional<network::Network> etched;
  std::optional<MatchCheck> etchedCheck;
  std::optional<network::Etching> etching;  // the one it was etched with
  // Of the board model, for the etched layout (its stub's strip at the
  // design frequency, once) and its check with its band.
  int etchedModelEvaluations = 0;
  network::FoundBand band;  // with the evaluations of its edges
};

// The widths of a design's line and stub impedances on the board at the
// design frequency: every solution has the same two impedances, so their
// strips differ only in length, and the widths are found once for all.
struct StubWidths {
  board::BoardModel model;
  board::BoardWidth line;
  board::BoardWidth stub;
};

StubWidths stubWidths(const SingleStubDesign& design, double frequencyGhz,
                      const board::Board& board);

// One solution of a designed network on the board at the design frequency.
StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const board::Board& board,
                            const std::optional<network::Etching>& etching = std::nullopt);
// The same with the design's widths on that board and frequency found.
// sought: whether the check on the board finds its band. With an etching
// the solution is laid out and checked as etched too.
StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const StubWidths& widths,
                            network::BandSought sought = network::BandSought::yes,
                            const std::optional<network::Etching>& etching = std::nullopt);

// The ideal cascade of a solution at the design frequency, without strips.
network::Network stubCascade(const SingleStubDesign& design, const StubSolution& solution,
                             double frequencyGhz);

}  // namespace msmatch::stub
