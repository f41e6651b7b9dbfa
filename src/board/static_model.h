#pragma once
// The quasi-static microstrip of E. Hammerstad and O. Jensen, "Accurate
// Models for Microstrip Computer-Aided Design", IEEE MTT-S International
// Microwave Symposium Digest, 1980: the impedance and effective permittivity
// of a strip, with their correction for the conductor's thickness.

#include "board/board.h"

namespace msmatch::board {

// The strip of the given width on the board, at zero frequency.
LineFigures hammerstadJensenLine(double widthIn, const Board& board);

}  // namespace msmatch::board
