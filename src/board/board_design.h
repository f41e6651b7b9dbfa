#pragma once
// The board design of a matching section: the strip width that has the line
// impedance under the board model at the design frequency, and the length
// that gives the electrical length with the model's effective permittivity
// there.

#include "board/board.h"
#include "board/board_width.h"

namespace msmatch::board {

struct BoardDesignRequest {
  double lineImpedanceOhms;
  double electricalLengthDeg;
  double frequencyGhz;
  Board board;
  // A width near the board's, to start its search from; none when zero.
  double nearWidthIn = 0;
};

struct BoardDesign {
  WidthVerdict verdict;  // the length is zero unless the width is found
  double widthIn;
  double lengthIn;
  LineFigures line;  // the strip at the design frequency
  int modelEvaluations;
  std::optional<BoardStrip> strip;  // the strip found, as the model worked it out
};

// The length of a line of the given electrical length: that many degrees of
// the guide wavelength lambda0 / sqrt(eeff).
double boardLengthIn(double electricalLengthDeg, double effectivePermittivity, double frequencyGhz);

BoardDesign designOnBoard(const BoardDesignRequest& request);

// The same with the width of the request's line impedance found already
// (by boardWidth or boardWidthNear on the request's board and frequency):
// lines of one impedance share their width, and only their lengths differ.
BoardDesign designWithWidth(const BoardDesignRequest& request, const BoardWidth& width);

// The same on the board of model, its search started from a strip near the
// board's that is evaluated at the design frequency already (in place of
// the request's nearWidthIn).
BoardDesign designOnBoard(const BoardDesignRequest& request, const BoardModel& model,
                          const StripAtFrequency& near);

}  // namespace msmatch::board
