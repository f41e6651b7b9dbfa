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
  const board::BoardStrip onBoard(strip.widthIn, strip.board);
  BoardStripCheck checked = checkStripOnBoard(strip, onBoard.at(strip.frequencyGhz));
  ++checked.modelEvaluations;  // the design frequency's of the strip's figures
  return checked;
}

BoardStripCheck checkStripOnBoard(const StripOnBoard& strip,
                                  const board::LineFigures& atDesignFrequency) {
  network::Network drawn = stripNetwork(strip, atDesignFrequency);
  const network::NetworkCheck checked = network::checkNetwork(
      network::Evaluator::onBoard(drawn, strip.board), network::boardSectionBandSearch);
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
