#include "network/network_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

double modelSpreadReturnLossDb(const Evaluator& evaluator, const ElementsAt& atDesign,
                               double spread) {
  double worst = std::numeric_limits<double>::infinity();
  for (const double impedance : {1 - spread, 1 + spread}) {
    for (const double permittivity : {1 - spread, 1 + spread}) {
      ElementsAt corner = atDesign;
      for (UniformSection& line : corner.lines) {
        line.characteristicImpedance *= impedance;
        line.electricalLengthRad *= std::sqrt(permittivity);
      }
      const double reflection =
          reflectionMagnitude(evaluator.inputImpedance(corner), evaluator.network().za);
      worst = std::min(worst, returnLossDb(reflection));
    }
  }
  return worst;
}

}  // namespace msmatch::network
