#pragma once
// The board model: a strip's figures at a frequency, the Hammerstad-Jensen
// (1980) static line with its thickness correction, dispersed by Kirschning
// and Jansen (1982) for the effective permittivity and by Jansen and
// Kirschning (1983) for the impedance.

#include "board/board.h"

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

// The same strip's figures at the frequency from its static figures, which
// do not change with frequency: what a sweep over frequency re-evaluates.
LineFigures dispersedLine(double widthIn, const Board& board, const LineFigures& quasiStatic,
                          double frequencyGhz);

}  // namespace msmatch::board
