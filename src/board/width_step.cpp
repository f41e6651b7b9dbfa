#include "board/width_step.h"

#include <cmath>
#include <utility>

namespace msmatch::board {

WidthStep gargBahlStep(double widthIn, const LineFigures& line, double otherWidthIn,
                       const LineFigures& other, const Board& board) {
  double w1 = widthIn;
  double w2 = otherWidthIn;
  LineFigures wide = line;
  LineFigures narrow = other;
  if (w1 < w2) {
    std::swap(w1, w2);
    std::swap(wide, narrow);
  }
  const double ratio = w1 / w2;
  const double logEr = std::log10(board.dielectricConstant);
  const double metres = metresPerInch;
  const double picofaradsPerMetre = (10.1 * logEr + 2.33) * ratio - 12.6 * logEr - 3.17;
  const double farads = picofaradsPerMetre * 1e-12 * std::sqrt(w1 * w2) * metres;
  const double nanohenriesPerMetre =
      40.5 * (ratio - 1) - 75 * std::log10(ratio) + 0.2 * (ratio - 1) * (ratio - 1);
  const double henries = nanohenriesPerMetre * 1e-9 * board.heightIn * metres;
  // The inductance per length of each strip, Z0 sqrt(eeff) / c.
  const double wideL = wide.impedanceOhms * std::sqrt(wide.effectivePermittivity);
  const double narrowL = narrow.impedanceOhms * std::sqrt(narrow.effectivePermittivity);
  const bool capacitanceFits = board.dielectricConstant <= 10 && ratio >= 1.5 && ratio <= 3.5;
  return {farads, henries * wideL / (wideL + narrowL), henries * narrowL / (wideL + narrowL),
          capacitanceFits && ratio <= 5};
}

}  // namespace msmatch::board
