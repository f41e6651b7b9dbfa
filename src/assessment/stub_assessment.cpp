#include "assessment/stub_assessment.h"

#include "assessment/board_assessment.h"

namespace msmatch {

StubAssessment assessStub(const DesignRequest& r, std::optional<double> impedanceOhms,
                          const StubAssessmentOptions& options) {
  StubAssessment assessed;
  assessed.design = stub::restrictedTo(
      stub::designSingleStub(
          {{r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, impedanceOhms, impedanceOhms}),
      options.choice);
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  if (assessed.design.solutions.empty()) return assessed;
  const stub::StubWidths widths = stub::stubWidths(assessed.design, r.freqGhz, board);
  assessed.solutionsOnBoard.reserve(assessed.design.solutions.size());
  for (const stub::StubSolution& solution : assessed.design.solutions) {
    const stub::StubOnBoard& laid = assessed.solutionsOnBoard.emplace_back(stub::solutionOnBoard(
        assessed.design, solution, r.freqGhz, widths, options.sought, options.etching));
    BoardWarnings& warnings = assessed.warnings.emplace_back();
    for (const board::BoardDesign* strip : {&laid.line, &laid.stub}) {
      if (strip->verdict == board::WidthVerdict::found) {
        warnOfStrip(strip->widthIn, board, r.freqGhz, warnings);
      }
    }
    if (laid.check) warnOfBoard(board, r.freqGhz, warnings);
    if (belowMatchOnBoard(laid)) warnings.add(BoardWarning::returnLossBelowMatch);
  }
  return assessed;
}

}  // namespace msmatch
