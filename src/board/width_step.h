#pragma once
// A step in width between two strips: the excess charge at the step is a
// shunt capacitance, and the current crowding a series inductance split
// between the two sides in proportion to their inductance per length. The
// closed forms of R. Garg and I. J. Bahl, "Microstrip discontinuities",
// International Journal of Electronics 45 (1), 1978, pp. 81-87, fitted to
// Gopinath's and Benedek and Silvester's computed values:
// - Cs / sqrt(W1 W2) = (10.1 log10 er + 2.33) W1 / W2 - 12.6 log10 er - 3.17
//   pF/m, for er <= 10 and 1.5 <= W1 / W2 <= 3.5;
// - Ls / h = 40.5 (W1 / W2 - 1) - 75 log10(W1 / W2) + 0.2 (W1 / W2 - 1)^2
//   nH/m, for W1 / W2 <= 5 (fitted at W2 = h).
// W1 is the wider strip.

#include "board/board.h"

namespace msmatch::board {

struct WidthStep {
  double shuntFarads;
  double wideSideHenries;    // in series on the wider strip's side
  double narrowSideHenries;  // on the narrower strip's
  // Whether both forms state their fit there.
  bool withinRange;
};

// The step between strips of the two widths (inches, in any order) and
// their figures under the board model, on the board.
WidthStep gargBahlStep(double widthIn, const LineFigures& line, double otherWidthIn,
                       const LineFigures& other, const Board& board);

}  // namespace msmatch::board
