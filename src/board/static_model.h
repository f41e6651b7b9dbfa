#pragma once
// The quasi-static microstrip of E. Hammerstad and O. Jensen, "Accurate
// Models for Microstrip Computer-Aided Design", IEEE MTT-S International
// Microwave Symposium Digest, 1980: the impedance and effective permittivity
// of a strip, with their correction for the conductor's thickness.

#include "board/board.h"

namespace msmatch::board {

// The terms of the static line that depend on the board alone: the same for
// every strip on it.
struct StaticBoardTerms {
  explicit StaticBoardTerms(const Board& board);
  Board board;
  double permittivityExponent;  // b(er)
  double dielectricWidening;    // dur / du1 = (1 + 1 / cosh(sqrt(er - 1))) / 2
};

// The strip of the given width on the board, at zero frequency.
LineFigures hammerstadJensenLine(double widthIn, const Board& board);
LineFigures hammerstadJensenLine(double widthIn, const StaticBoardTerms& board);

}  // namespace msmatch::board
