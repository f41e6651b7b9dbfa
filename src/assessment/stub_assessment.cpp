#include "assessment/stub_assessment.h"

namespace msmatch {

StubAssessment assessStub(const DesignRequest& r, std::optional<double> impedanceOhms,
                          stub::StubChoice choice) {
  StubAssessment assessed;
  assessed.design = stub::restrictedTo(
      stub::designSingleStub(
          {{r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, impedanceOhms, impedanceOhms}),
      choice);
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  assessed.solutionsOnBoard.reserve(assessed.design.solutions.size());
  for (const stub::StubSolution& solution : assessed.design.solutions) {
    assessed.solutionsOnBoard.push_back(
        stub::solutionOnBoard(assessed.design, solution, r.freqGhz, board));
  }
  return assessed;
}

}  // namespace msmatch
