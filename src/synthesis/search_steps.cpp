#include "synthesis/search_steps.h"

#include "numeric/elementary_functions.h"
#include "synthesis/checked_comparison.h"

namespace msmatch::search {
namespace {

// Check points of the input tests and the search set-up, in program order.
constexpr FaultLocation afterFrequencyTest = 1540;
constexpr FaultLocation afterFreeSpaceWavelength = 1560;
constexpr FaultLocation afterDielectricTest = 1580;
constexpr FaultLocation afterUncorrectedLength = 1605;
constexpr FaultLocation afterSubstrateTest = 1620;
constexpr FaultLocation afterConductorTest = 1640;
constexpr FaultLocation afterFirstStage = 1660;
constexpr FaultLocation afterThicknessCorrection = 1696;
constexpr FaultLocation afterZeroWidth = 1705;

constexpr FaultLocation afterStageOneTest = 1850;
constexpr FaultLocation afterStageTwoTest = 1860;
constexpr FaultLocation afterStageThreeTest = 1870;
constexpr FaultLocation afterNegativeResultTest = 2150;

}  // namespace

DesignOutcome inputTests(const DesignRequest& request, DesignQuantities& q) {
  const Real er = request.dielectricConstant;
  if (checkedComparison(Ext(request.freqGhz) == Ext(0), afterFrequencyTest)) {
    return DesignOutcome::zeroFrequency;
  }
  // Centimetres per second over centimetres per inch times hertz: inches.
  store(q.freeSpaceWavelength, Ext(2.997925E10) / (Ext(2.54E9) * Ext(request.freqGhz)),
        afterFreeSpaceWavelength);
  if (!checkedComparison(Ext(0) < Ext(er), afterDielectricTest)) {
    return DesignOutcome::dielectricNotPositive;
  }
  const Ext rootOfDielectric = squareRoot(Ext(er));
  store(q.uncorrectedLength,
        (Ext(q.freeSpaceWavelength) * Ext(q.wavelengthFraction)) / rootOfDielectric,
        afterUncorrectedLength);
  if (!checkedComparison(Ext(0) < Ext(request.substrateThickness), afterSubstrateTest)) {
    return DesignOutcome::substrateNotPositive;
  }
  if (!checkedComparison(Ext(0) < Ext(request.conductorThickness), afterConductorTest)) {
    return DesignOutcome::conductorNotPositive;
  }
  return DesignOutcome::matched;
}

void setUpSearch(const DesignRequest& request, DesignQuantities& q) {
  const Real h = request.substrateThickness;
  const Real t = request.conductorThickness;
  store(q.searchStage, Ext(0), afterFirstStage);
  store(q.thicknessCorrection,
        (Ext(1) + naturalLog((Ext(h) * Ext(2)) / Ext(t))) * (Ext(t) / Ext(3.14159265)),
        afterThicknessCorrection);
  store(q.stripWidth, Ext(0), afterZeroWidth);
}

bool effectiveWidthIsPositive(DesignQuantities& q) {
  store(q.effectiveWidth, Ext(q.stripWidth) + Ext(q.thicknessCorrection), afterEffectiveWidth);
  // The target is above the narrowest strip, or the conductor is too thick
  // for this substrate.
  return checkedComparison(Ext(0) < Ext(q.effectiveWidth), afterPositiveWidthTest);
}

int currentStage(const DesignQuantities& q) {
  if (checkedComparison(Ext(q.searchStage) == Ext(1), afterStageOneTest)) return 1;
  if (checkedComparison(Ext(q.searchStage) == Ext(2), afterStageTwoTest)) return 2;
  if (checkedComparison(Ext(q.searchStage) == Ext(3), afterStageThreeTest)) return 3;
  return 0;
}

PassOutcome stepWidth(DesignQuantities& q, int stageIndex, SearchTrace* trace) {
  const SearchStage& stage = searchStages[stageIndex];
  if (checkedComparison(Ext(0) <= Ext(q.impedanceError), stage.afterErrorTest)) {
    const Real before = q.stripWidth;
    store(q.stripWidth, Ext(stage.step) + Ext(q.stripWidth), stage.afterForwardStep);
    // A step below the spacing of Reals at this width would never get further.
    if (checkedComparison(Ext(q.stripWidth) == Ext(before), stage.afterStallTest)) {
      return PassOutcome::stalled;
    }
    return PassOutcome::goOn;
  }
  store(q.stripWidth, Ext(q.stripWidth) - Ext(stage.step), stage.afterStepBack);
  if (trace != nullptr) trace->widthAfterStepBack[stageIndex] = q.stripWidth;
  if (stageIndex == lastStage) return PassOutcome::found;
  store(q.searchStage, Ext(stageIndex + 1), stage.afterNextStage);
  return PassOutcome::goOn;
}

DesignOutcome searchResult(PassOutcome outcome, DesignQuantities& q) {
  if (outcome == PassOutcome::noPositiveWidth) return DesignOutcome::noStripNarrowEnough;
  if (outcome == PassOutcome::stalled) return DesignOutcome::noStripWideEnough;
  // The last step back can leave the strip below zero width; no board has one.
  if (checkedComparison(Ext(q.stripWidth) < Ext(0), afterNegativeResultTest)) {
    return DesignOutcome::negativeWidth;
  }
  return DesignOutcome::matched;
}

}  // namespace msmatch::search
