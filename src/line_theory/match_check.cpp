#include "line_theory/match_check.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace msmatch {

MatchCheck checkDesignedSection(const DesignedSection& design) {
  MatchCheck check;
  const double z0 = stripImpedanceOhms(design.widthIn, design.substrate);
  const double guideWavelengthIn =
      freeSpaceWavelengthIn(design.frequencyGhz) /
      std::sqrt(effectivePermittivity(design.widthIn, design.substrate));
  const double turns = design.lengthIn / guideWavelengthIn;
  const UniformSection section{z0, 2 * std::numbers::pi * turns};

  check.section = section;
  check.stripImpedanceOhms = z0;
  check.electricalLengthDeg = 360 * turns;
  check.inputImpedance = inputImpedance(design.zb, section);
  check.reflection = reflectionMagnitude(check.inputImpedance, design.za);
  check.returnLossDb = returnLossDb(check.reflection);
  check.standingWaveRatio = standingWaveRatio(check.reflection);

  const std::optional<FrequencyBand> band = matchBand(
      design.za, design.zb, section, reflectionOfStandingWaveRatio(bandStandingWaveRatio));
  if (band) {
    const double f0 = design.frequencyGhz;
    double low = f0 * band->lowRatio;
    double high = f0 * band->highRatio;
    if (f0 < 0) std::swap(low, high);  // a negative frequency computes like its magnitude
    check.band = MatchBandGhz{low, high, band->highRatio - band->lowRatio};
  }
  return check;
}

}  // namespace msmatch
