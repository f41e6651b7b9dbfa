#include "network/network_check.h"

#include <numbers>

#include "numeric/invariant.h"

namespace msmatch::network {

NetworkCheck checkNetwork(const Evaluator& evaluator, const BandSearch& search, BandSought sought) {
  const int before = evaluator.modelEvaluations();
  const ElementsAt atDesign = evaluator.at(evaluator.network().frequencyGhz);
  const int atDesignEvaluations = evaluator.modelEvaluations() - before;
  NetworkCheck checked = checkNetwork(evaluator, atDesign, search, sought);
  checked.modelEvaluations += atDesignEvaluations;
  return checked;
}

NetworkCheck checkNetwork(const Evaluator& evaluator, const ElementsAt& atDesign,
                          const BandSearch& search, BandSought sought) {
  const Network& network = evaluator.network();
  MSMATCH_ASSERT(atDesign.frequencyGhz == network.frequencyGhz);
  MSMATCH_ASSERT(atDesign.lines.size() == network.elements.size());
  const int before = evaluator.modelEvaluations();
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
  if (sought == BandSought::yes) {
    checked.band = findBand(evaluator, atDesign, check.reflection, search);
  }
  check.band = checked.band.band;
  checked.modelEvaluations = evaluator.modelEvaluations() - before;
  return checked;
}

}  // namespace msmatch::network
