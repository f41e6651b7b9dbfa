#include "synthesis/width_search.h"

#include "numeric/elementary_functions.h"
#include "numeric/extended_value.h"
#include "synthesis/checked_comparison.h"

namespace msmatch {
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

// Check points of one pass, in program order.
constexpr FaultLocation afterEffectiveWidth = 1715;
constexpr FaultLocation afterPositiveWidthTest = 1725;
constexpr FaultLocation afterScaledHeight = 1740;
constexpr FaultLocation dielectricPowerEntry = 1770;
constexpr FaultLocation widthPowerEntry = 1798;
constexpr FaultLocation afterStripImpedance = 1810;
constexpr FaultLocation afterImpedanceError = 1830;
constexpr FaultLocation afterStageOneTest = 1850;
constexpr FaultLocation afterStageTwoTest = 1860;
constexpr FaultLocation afterStageThreeTest = 1870;
constexpr FaultLocation afterNegativeResultTest = 2150;

// Each stage has its own step and its own copy of the step code.
struct SearchStage {
  double step;
  FaultLocation afterErrorTest;
  FaultLocation afterForwardStep;
  FaultLocation afterStallTest;
  FaultLocation afterStepBack;
  FaultLocation afterNextStage;  // unused by the last stage
};

constexpr SearchStage searchStages[4] = {
    {0.01, 1905, 1915, 1925, 1940, 1950},
    {0.001, 1972, 1982, 1992, 2005, 2015},
    {0.0001, 2041, 2051, 2061, 2075, 2085},
    {0.00001, 2110, 2120, 2130, 2140, 0},
};
constexpr int lastStage = 3;

enum class PassOutcome { goOn, found, stalled, noPositiveWidth };

// The first test of the input that the request's own values fail, if any.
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

// Which stage searchStage names: tested against 1, 2 and 3 in turn.
int currentStage(const DesignQuantities& q) {
  if (checkedComparison(Ext(q.searchStage) == Ext(1), afterStageOneTest)) return 1;
  if (checkedComparison(Ext(q.searchStage) == Ext(2), afterStageTwoTest)) return 2;
  if (checkedComparison(Ext(q.searchStage) == Ext(3), afterStageThreeTest)) return 3;
  return 0;
}

// The impedance of the strip at effectiveWidth, and how far it is from the line's.
void measureStrip(const DesignRequest& request, DesignQuantities& q) {
  const Real er = request.dielectricConstant;
  const Real h = request.substrateThickness;
  store(q.scaledHeight, Ext(h) * Ext(376.819437), afterScaledHeight);
  const Ext g = Ext(q.effectiveWidth) * squareRoot(Ext(er));
  const Ext e1 = power(Ext(er), -Ext(0.07240001), dielectricPowerEntry);
  const Ext e2 = e1 * Ext(1.735);
  const Ext e3 = power(Ext(q.effectiveWidth) / Ext(h), -Ext(0.836), widthPowerEntry);
  const Ext d = g * (e2 * e3 + Ext(1));
  store(q.stripImpedance, Ext(q.scaledHeight) / d, afterStripImpedance);
  store(q.impedanceError, Ext(q.stripImpedance) - Ext(q.lineImpedance), afterImpedanceError);
}

// One step of the stage: forward while the strip is not below the target,
// otherwise back, and on to the next finer stage.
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

PassOutcome searchPass(const DesignRequest& request, DesignQuantities& q, SearchTrace* trace) {
  store(q.effectiveWidth, Ext(q.stripWidth) + Ext(q.thicknessCorrection), afterEffectiveWidth);
  // No strip is narrower than nothing: the target is above the narrowest strip
  // or the conductor is too thick for this substrate.
  if (!checkedComparison(Ext(0) < Ext(q.effectiveWidth), afterPositiveWidthTest)) {
    return PassOutcome::noPositiveWidth;
  }
  measureStrip(request, q);
  const int stageIndex = currentStage(q);
  if (trace != nullptr) ++trace->passes;
  return stepWidth(q, stageIndex, trace);
}

}  // namespace

DesignOutcome widthSearchStage(const DesignRequest& request, DesignQuantities& q,
                               SearchTrace* trace) {
  if (const DesignOutcome tested = inputTests(request, q); tested != DesignOutcome::matched) {
    return tested;
  }
  const Real h = request.substrateThickness;
  const Real t = request.conductorThickness;

  store(q.searchStage, Ext(0), afterFirstStage);
  store(q.thicknessCorrection,
        (Ext(1) + naturalLog((Ext(h) * Ext(2)) / Ext(t))) * (Ext(t) / Ext(3.14159265)),
        afterThicknessCorrection);
  store(q.stripWidth, Ext(0), afterZeroWidth);

  PassOutcome outcome = PassOutcome::goOn;
  while (outcome == PassOutcome::goOn) outcome = searchPass(request, q, trace);
  if (outcome == PassOutcome::noPositiveWidth) return DesignOutcome::noStripNarrowEnough;
  if (outcome == PassOutcome::stalled) return DesignOutcome::noStripWideEnough;
  // The last step back can leave the strip below zero width; no board has one.
  if (checkedComparison(Ext(q.stripWidth) < Ext(0), afterNegativeResultTest)) {
    return DesignOutcome::negativeWidth;
  }
  return DesignOutcome::matched;
}

}  // namespace msmatch
