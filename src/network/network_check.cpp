#include "network/network_check.h"

#include <numbers>

namespace msmatch::network {

NetworkCheck checkNetwork(const Evaluator& evaluator, const BandSearch& search) {
  const Network& network = evaluator.network();
  const int before = evaluator.modelEvaluations();
  const ElementsAt atDesign = evaluator.at(network.frequencyGhz);
  NetworkCheck checked;
  MatchCheck& check = checked.check;
  if (network.elements.size() == 1 && network.elements[0].kind == ElementKind::seriesLine) {
    check.section = atDesign.lines[0];
    check.stripImpedanceOhms = check.section.characteristicImpedance;
    check.electricalLengthDeg = check.section.electricalLengthRad * 180 / std::numbers::pi;
  }
  check.inputImpedance = evaluator.inputImpedance(atDesign);
  check.reflection = reflectionMagnitude(check.inputImpedance, network.za);
  check.returnLossDb = returnLossDb(check.reflection);
  check.standingWaveRatio = standingWaveRatio(check.reflection);
  checked.band = findBand(evaluator, atDesign, check.reflection, search);
  check.band = checked.band.band;
  checked.modelEvaluations = evaluator.modelEvaluations() - before;
  return checked;
}

}  // namespace msmatch::network
