#include "stub/stub_on_board.h"

#include "network/evaluator.h"
#include "stub/etched_stub.h"

namespace msmatch::stub {
namespace {

network::Network drawnCascade(const StubBoardNetwork& drawn, Impedance za, Impedance zb,
                              double frequencyGhz) {
  network::Network cascade{"single_stub",
                           za,
                           zb,
                           frequencyGhz,
                           {network::seriesLine(0, 0), network::shuntStub(drawn.end, 0, 0)}};
  cascade.elements[0].strip = network::DrawnStrip{drawn.lineWidthIn, drawn.lineLengthIn};
  cascade.elements[1].strip = network::DrawnStrip{drawn.stubWidthIn, drawn.stubLengthIn};
  return cascade;
}

}  // namespace

double boardReflection(const StubBoardNetwork& drawn, Impedance za, Impedance zb,
                       double frequencyGhz) {
  // Any design frequency: only the strips as drawn matter on the board.
  return network::Evaluator::onBoard(drawnCascade(drawn, za, zb, 1), drawn.board)
      .reflection(frequencyGhz);
}

network::Network stubCascade(const SingleStubDesign& design, const StubSolution& solution,
                             double frequencyGhz) {
  return {"single_stub", design.za, design.zb, frequencyGhz,
          stubElements(sectionsOf(design, solution))};
}

StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const board::Board& board,
                            const std::optional<network::Etching>& etching) {
  StubOnBoard laid;
  laid.cascade = stubCascade(design, solution, frequencyGhz);
  laid.line = board::designOnBoard({design.lineImpedanceOhms,
                                    degreesPerWavelength * solution.positionWavelengths,
                                    frequencyGhz, board});
  laid.stub =
      board::designOnBoard({design.stubImpedanceOhms,
                            degreesPerWavelength * solution.stubWavelengths, frequencyGhz, board});
  if (laid.line.verdict == board::WidthVerdict::found) {
    laid.cascade.elements[0].strip = network::DrawnStrip{laid.line.widthIn, laid.line.lengthIn};
  }
  if (laid.stub.verdict == board::WidthVerdict::found) {
    laid.cascade.elements[1].strip = network::DrawnStrip{laid.stub.widthIn, laid.stub.lengthIn};
  }
  if (laid.line.verdict == board::WidthVerdict::found &&
      laid.stub.verdict == board::WidthVerdict::found) {
    laid.network = StubBoardNetwork{
        board,       laid.line.widthIn, laid.line.lengthIn, laid.stub.widthIn, laid.stub.lengthIn,
        solution.end};
    const network::NetworkCheck checked = network::checkNetwork(
        network::Evaluator::onBoard(laid.cascade, board), network::stubBandSearch);
    laid.check = checked.check;
    laid.band = checked.band;
    // Pucel's conductor loss takes a strip of some thickness.
    const bool lossTaken =
        etching && (etching->loss.conductivitySiemensPerMetre == 0 || board.conductorIn > 0);
    if (lossTaken) {
      laid.etching = etching;
      laid.etched = etchedCascade(laid.cascade, board, *etching);
      const network::Evaluator etched = network::Evaluator::etched(*laid.etched, board, *etching);
      const network::ElementsAt atDesign = etched.at(frequencyGhz);
      laid.etchedCheck = network::checkNetwork(etched, atDesign, network::stubBandSearch).check;
      laid.etchedModelEvaluations = 1 + etched.modelEvaluations();
      laid.etchedCheck->modelSpreadReturnLossDb =
          network::modelSpreadReturnLossDb(etched, atDesign);
      if (!board::isLossless(etching->loss)) {
        laid.etchedCheck->insertionLossDb = etched.insertionLossDb(frequencyGhz);
      }
    }
  }
  return laid;
}

}  // namespace msmatch::stub
