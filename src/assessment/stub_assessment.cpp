#include "assessment/stub_assessment.h"

namespace msmatch {

StubAssessment assessStub(const DesignRequest& r, std::optional<double> impedanceOhms,
                          network::BandSought sought) {
  StubAssessment assessed;
  assessed.design = stub::designSingleStub(
      {{r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, impedanceOhms, impedanceOhms});
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  if (assessed.design.solutions.empty()) return assessed;
  const stub::StubWidths widths = stub::stubWidths(assessed.design, r.freqGhz, board);
  assessed.solutionsOnBoard.reserve(assessed.design.solutions.size());
  for (const stub::StubSolution& solution : assessed.design.solutions) {
    assessed.solutionsOnBoard.push_back(
        stub::solutionOnBoard(assessed.design, solution, r.freqGhz, widths, sought));
  }
  return assessed;
}

}  // namespace msmatch
