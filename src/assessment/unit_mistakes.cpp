#include "assessment/unit_mistakes.h"

namespace msmatch {

BoardWarnings unitMistakes(double frequencyGhz, const board::Board& board) {
  BoardWarnings mistakes;
  if (board.heightIn > plausibleSubstrateIn || board.conductorIn > plausibleConductorIn) {
    mistakes.add(BoardWarning::likelyMillimetres);
  }
  if (frequencyGhz > plausibleHighestGhz) mistakes.add(BoardWarning::likelyMegahertz);
  // No frequency at all is no unit mistake: the board model says so itself.
  if (frequencyGhz > 0 && frequencyGhz < plausibleLowestGhz) {
    mistakes.add(BoardWarning::likelyHertzOrKilohertz);
  }
  if (board.dielectricConstant > plausibleDielectricConstant) {
    mistakes.add(BoardWarning::dielectricConstantImplausible);
  }
  if (board.conductorIn > board.heightIn) mistakes.add(BoardWarning::conductorThickerThanSubstrate);
  return mistakes;
}

BoardWarnings unitMistakes(const DesignRequest& request) {
  return unitMistakes(static_cast<double>(request.freqGhz),
                      {.dielectricConstant = static_cast<double>(request.dielectricConstant),
                       .heightIn = static_cast<double>(request.substrateThickness),
                       .conductorIn = static_cast<double>(request.conductorThickness)});
}

}  // namespace msmatch
