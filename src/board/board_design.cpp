#include "board/board_design.h"

#include <cmath>

namespace msmatch::board {

double boardLengthIn(double electricalLengthDeg, double effectivePermittivity,
                     double frequencyGhz) {
  const double guideWavelengthIn = lightInchGhz / frequencyGhz / std::sqrt(effectivePermittivity);
  return electricalLengthDeg / degreesPerWavelength * guideWavelengthIn;
}

namespace {

BoardDesign designOf(const BoardDesignRequest& request, const BoardWidth& width) {
  const double lengthIn =
      width.verdict == WidthVerdict::found
          ? boardLengthIn(request.electricalLengthDeg, width.line.effectivePermittivity,
                          request.frequencyGhz)
          : 0;
  return {width.verdict, width.widthIn, lengthIn, width.line, width.modelEvaluations, width.strip};
}

// A line has a length only at a frequency.
const BoardDesign withoutFrequency{WidthVerdict::boardOutsideModel, 0, 0, {0, 0}, 0, std::nullopt};

}  // namespace

BoardDesign designOnBoard(const BoardDesignRequest& request) {
  if (!(request.frequencyGhz > 0)) return withoutFrequency;
  return designOf(
      request, request.nearWidthIn > 0
                   ? boardWidthNear(request.lineImpedanceOhms, request.board, request.frequencyGhz,
                                    request.nearWidthIn)
                   : boardWidth(request.lineImpedanceOhms, request.board, request.frequencyGhz));
}

BoardDesign designWithWidth(const BoardDesignRequest& request, const BoardWidth& width) {
  if (!(request.frequencyGhz > 0)) return withoutFrequency;
  return designOf(request, width);
}

BoardDesign designOnBoard(const BoardDesignRequest& request, const BoardModel& model,
                          const StripAtFrequency& near) {
  if (!(request.frequencyGhz > 0)) return withoutFrequency;
  return designOf(request,
                  boardWidthFrom(request.lineImpedanceOhms, model, request.frequencyGhz, near));
}

}  // namespace msmatch::board
