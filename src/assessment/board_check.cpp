#include "assessment/board_check.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "board/board_model.h"
#include "network/evaluator.h"
#include "network/network_check.h"

namespace msmatch {

network::Network stripNetwork(const StripOnBoard& strip, const board::LineFigures& atDesign) {
  const double turns = strip.lengthIn * strip.frequencyGhz *
                       std::sqrt(atDesign.effectivePermittivity) / board::lightInchGhz;
  network::Network drawn{
      "section",
      strip.za,
      strip.zb,
      strip.frequencyGhz,
      {network::seriesLine(atDesign.impedanceOhms, 2 * std::numbers::pi * turns)}};
  drawn.elements[0].strip = network::DrawnStrip{strip.widthIn, strip.lengthIn};
  return drawn;
}

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip) {
  const board::BoardModel model(strip.board);
  const board::BoardStrip onBoard(strip.widthIn, model);
  BoardStripCheck checked =
      checkStripOnBoard(strip, model, onBoard, onBoard.at(model.atFrequency(strip.frequencyGhz)));
  ++checked.modelEvaluations;  // the design frequency's of the strip's figures
  return checked;
}

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip, const board::BoardModel& model,
                                  const board::BoardStrip& onBoard,
                                  const board::LineFigures& atDesignFrequency,
                                  network::BandSought sought) {
  network::Network drawn = stripNetwork(strip, atDesignFrequency);
  // The line at the design frequency as the evaluator would make it there:
  // stripNetwork takes its length in turns the same way.
  const network::Element& line = drawn.elements[0];
  const network::ElementsAt atDesign{strip.frequencyGhz,
                                     {{line.impedanceOhms, line.electricalLengthRad}}};
  const network::NetworkCheck checked =
      network::checkNetwork(network::Evaluator::onBoard(drawn, model, {onBoard}), atDesign,
                            network::boardSectionBandSearch, sought);
  return {atDesignFrequency, checked.check, checked.modelEvaluations, std::move(drawn)};
}

std::vector<Impedance> inputImpedancesOnBoard(const StripOnBoard& strip,
                                              const std::vector<double>& frequenciesGhz) {
  const network::Network drawn = stripNetwork(strip, {0, 1});
  const network::Evaluator onBoard = network::Evaluator::onBoard(drawn, strip.board);
  std::vector<Impedance> impedances;
  impedances.reserve(frequenciesGhz.size());
  for (const double f : frequenciesGhz) impedances.push_back(onBoard.inputImpedance(f));
  return impedances;
}

}  // namespace msmatch
