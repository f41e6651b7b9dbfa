#include "network/match_check.h"

#include <cmath>
#include <numbers>

#include "network/network.h"
#include "network/network_check.h"

namespace msmatch {
namespace {

// The reported length in wavelengths of its guide at the design frequency.
double turnsOf(const DesignedSection& design) {
  const double guideWavelengthIn =
      freeSpaceWavelengthIn(design.frequencyGhz) /
      std::sqrt(effectivePermittivity(design.widthIn, design.substrate));
  return design.lengthIn / guideWavelengthIn;
}

}  // namespace

network::Network reportedSectionNetwork(const DesignedSection& design) {
  const double z0 = stripImpedanceOhms(design.widthIn, design.substrate);
  return {"section",
          design.za,
          design.zb,
          design.frequencyGhz,
          {network::seriesLine(z0, 2 * std::numbers::pi * turnsOf(design))}};
}

MatchCheck checkDesignedSection(const DesignedSection& design) {
  const network::Evaluator ideal = network::Evaluator::ideal(reportedSectionNetwork(design));
  // The ideal section's band is in closed form: no search, no tolerance.
  MatchCheck check = network::checkNetwork(ideal, network::boardSectionBandSearch).check;
  check.electricalLengthDeg = 360 * turnsOf(design);
  return check;
}

}  // namespace msmatch
