#include "board/board_design.h"

#include <cmath>

namespace msmatch::board {

double boardLengthIn(double electricalLengthDeg, double effectivePermittivity,
                     double frequencyGhz) {
  const double guideWavelengthIn = lightInchGhz / frequencyGhz / std::sqrt(effectivePermittivity);
  return electricalLengthDeg / 360 * guideWavelengthIn;
}

BoardDesign designOnBoard(const BoardDesignRequest& request) {
  // A line has a length only at a frequency.
  if (!(request.frequencyGhz > 0)) {
    return {WidthVerdict::boardOutsideModel, 0, 0, {0, 0}, 0, std::nullopt};
  }
  const BoardWidth width =
      request.nearWidthIn > 0
          ? boardWidthNear(request.lineImpedanceOhms, request.board, request.frequencyGhz,
                           request.nearWidthIn)
          : boardWidth(request.lineImpedanceOhms, request.board, request.frequencyGhz);
  const double lengthIn =
      width.verdict == WidthVerdict::found
          ? boardLengthIn(request.electricalLengthDeg, width.line.effectivePermittivity,
                          request.frequencyGhz)
          : 0;
  return {width.verdict, width.widthIn, lengthIn, width.line, width.modelEvaluations, width.strip};
}

}  // namespace msmatch::board
