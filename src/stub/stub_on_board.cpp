#include "stub/stub_on_board.h"

#include <utility>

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

StubWidths stubWidths(const SingleStubDesign& design, double frequencyGhz,
                      const board::Board& board) {
  board::BoardWidth line = board::boardWidth(design.lineImpedanceOhms, board, frequencyGhz);
  board::BoardWidth stub = design.stubImpedanceOhms == design.lineImpedanceOhms
                               ? line
                               : board::boardWidth(design.stubImpedanceOhms, board, frequencyGhz);
  return {board::BoardModel(board), std::move(line), std::move(stub)};
}

StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const board::Board& board,
                            const std::optional<network::Etching>& etching) {
  return solutionOnBoard(design, solution, frequencyGhz, stubWidths(design, frequencyGhz, board),
                         network::BandSought::yes, etching);
}

StubOnBoard solutionOnBoard(const SingleStubDesign& design, const StubSolution& solution,
                            double frequencyGhz, const StubWidths& widths,
                            network::BandSought sought,
                            const std::optional<network::Etching>& etching) {
  const board::Board& board = widths.model.board();
  StubOnBoard laid;
  laid.cascade = stubCascade(design, solution, frequencyGhz);
  laid.line = board::designWithWidth(
      {design.lineImpedanceOhms, degreesPerWavelength * solution.positionWavelengths, frequencyGhz,
       board},
      widths.line);
  laid.stub =
      board::designWithWidth({design.stubImpedanceOhms,
                              degreesPerWavelength * solution.stubWavelengths, frequencyGhz, board},
                             widths.stub);
  const bool lineFound = laid.line.verdict == board::WidthVerdict::found;
  const bool stubFound = laid.stub.verdict == board::WidthVerdict::found;
  if (lineFound) {
    laid.cascade.elements[0].strip = network::DrawnStrip{laid.line.widthIn, laid.line.lengthIn};
  }
  if (stubFound) {
    laid.cascade.elements[1].strip = network::DrawnStrip{laid.stub.widthIn, laid.stub.lengthIn};
  }
  if (lineFound && stubFound) {
    laid.network = StubBoardNetwork{
        board,       laid.line.widthIn, laid.line.lengthIn, laid.stub.widthIn, laid.stub.lengthIn,
        solution.end};
    // The strips as the width search built them: the same as built afresh.
    const network::Evaluator onBoard =
        network::Evaluator::onBoard(laid.cascade, widths.model, {laid.line.strip, laid.stub.strip});
    const network::NetworkCheck checked =
        network::checkNetwork(onBoard, network::stubBandSearch, sought);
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
