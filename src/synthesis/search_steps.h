#pragma once
// The parts of the width search that the walk and the skip-ahead search share:
// the input tests, the set-up, the positive-width test of a pass, the stage
// test and the step of each stage, with their check points.
#include "numeric/extended_value.h"
#include "synthesis/design_outcome.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/width_search.h"

namespace msmatch::search {

// Check points of one pass that both searches reach, in program order.
inline constexpr FaultLocation afterEffectiveWidth = 1715;
inline constexpr FaultLocation afterPositiveWidthTest = 1725;
inline constexpr FaultLocation afterScaledHeight = 1740;
inline constexpr FaultLocation dielectricPowerEntry = 1770;
inline constexpr FaultLocation widthPowerEntry = 1798;
inline constexpr FaultLocation afterStripImpedance = 1810;
inline constexpr FaultLocation afterImpedanceError = 1830;

// Each stage has its own step and its own copy of the step code.
struct SearchStage {
  double step;
  FaultLocation afterErrorTest;
  FaultLocation afterForwardStep;
  FaultLocation afterStallTest;
  FaultLocation afterStepBack;
  FaultLocation afterNextStage;  // unused by the last stage
};

inline constexpr SearchStage searchStages[4] = {
    {0.01, 1905, 1915, 1925, 1940, 1950},
    {0.001, 1972, 1982, 1992, 2005, 2015},
    {0.0001, 2041, 2051, 2061, 2075, 2085},
    {0.00001, 2110, 2120, 2130, 2140, 0},
};
inline constexpr int lastStage = 3;

enum class PassOutcome { goOn, found, stalled, noPositiveWidth };

// The first test of the input that the request's own values fail, if any;
// matched when the search can start.
DesignOutcome inputTests(const DesignRequest& request, DesignQuantities& q);

// searchStage 0, the thickness correction, zero width.
void setUpSearch(const DesignRequest& request, DesignQuantities& q);

// The start of a pass: effectiveWidth stored, then tested. False ends the
// search: no strip is narrower than nothing.
bool effectiveWidthIsPositive(DesignQuantities& q);

// Which stage searchStage names: tested against 1, 2 and 3 in turn.
int currentStage(const DesignQuantities& q);

// The width a forward step of the stage makes from width: the stored sum of
// the step and the width, as the forward step stores it.
inline Real forwardStepFrom(Real width, double step) {
  Real next = width;
  roundToReal(Ext(step) + Ext(width), next);  // far inside the Real range
  return next;
}

// The end of a pass: forward while the strip is not below the target,
// otherwise back, and on to the next finer stage.
PassOutcome stepWidth(DesignQuantities& q, int stageIndex, SearchTrace* trace);

// What the search's end means for the request.
DesignOutcome searchResult(PassOutcome outcome, DesignQuantities& q);

}  // namespace msmatch::search
