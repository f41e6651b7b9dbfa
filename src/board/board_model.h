#pragma once
// The board model: a strip's figures at a frequency, the Hammerstad-Jensen
// (1980) static line with its thickness correction, dispersed by Kirschning
// and Jansen (1982) for the effective permittivity and by Jansen and
// Kirschning (1983) for the impedance.

#include "board/board.h"
#include "board/dispersion_model.h"
#include "board/static_model.h"

namespace msmatch::board {

struct BoardLine {
  LineFigures quasiStatic;  // at zero frequency
  LineFigures atFrequency;
};

// Whether the published forms take the board and frequency at all: er at
// least 1, a height above zero, a thickness and a frequency of zero or more,
// all finite.
bool modelTakes(const Board& board, double frequencyGhz);

// The strip of the given width on the board at the frequency (GHz, zero or
// more). The dispersion takes the width ratio of the strip as drawn and the
// static figures with the thickness correction.
BoardLine boardLine(double widthIn, const Board& board, double frequencyGhz);

// The board model of one board: the terms of the static line and of both
// dispersions that depend on the board alone are worked out once, for every
// strip on it, and those of a frequency once for every strip at it.
class BoardModel {
 public:
  explicit BoardModel(const Board& board);
  const Board& board() const { return static_.board; }
  FrequencyDispersion atFrequency(double frequencyGhz) const;

 private:
  friend class BoardStrip;
  StaticBoardTerms static_;
  DielectricDispersion dielectric_;
};

// One strip on the board over frequency: its static figures and the terms
// of the dispersion that do not change with frequency are worked out once,
// so that a sweep over frequency evaluates only the rest. Each figure is
// the same double as boardLine's.
class BoardStrip {
 public:
  BoardStrip(double widthIn, const Board& board);
  BoardStrip(double widthIn, const BoardModel& model);
  const LineFigures& quasiStatic() const { return quasiStatic_; }
  LineFigures at(double frequencyGhz) const;
  // At a frequency whose terms are the strip's board's (BoardModel::atFrequency).
  LineFigures at(const FrequencyDispersion& frequency) const { return dispersion_.at(frequency); }

 private:
  double heightIn_;
  LineFigures quasiStatic_;
  StripDispersion dispersion_;
};

}  // namespace msmatch::board
