#pragma once
// The input tests, the free-space wavelength and the stepped search for the
// strip width whose impedance is the line impedance.
#include "synthesis/design_outcome.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// What a search went through, for whoever wants to follow it; the program
// passes none.
struct SearchTrace {
  // The passes of the stepped search, one per width it measures; the
  // skip-ahead search counts the ones it proved without measuring them too.
  int passes = 0;
  // The strips actually measured, probes of the skip-ahead search included.
  int measurements = 0;
  // stripWidth right after each stage's step back (the last one is the result).
  Real widthAfterStepBack[4] = {0, 0, 0, 0};
  // The walk stops after this many passes, when it is not 0, and says so:
  // its outcome and quantities then mean nothing. The program's search
  // ignores it.
  int walkBudget = 0;
  bool walkOverBudget = false;
};

// The most strips one stage of the program's search measures: its first pass,
// then at most 58 for the run after it (the argument is in width_search.cpp).
inline constexpr int measurementsPerStage = 59;
inline constexpr int measurementsPerRequest = 4 * measurementsPerStage;

// Matched, or the failed input test or the reason no width is usable. Leaves
// every quantity, outcome and fault exactly as widthSearchWalk does, but
// skips the runs of forward steps it can prove: a request measures at most
// measurementsPerRequest strips, whatever the board.
DesignOutcome widthSearchStage(const DesignRequest& request, DesignQuantities& q,
                               SearchTrace* trace = nullptr);

// The same search walked one pass after the other, as many passes as the
// strip is wide in steps of 0.01 inch (millions for the widest strips): the
// reference for the one above.
DesignOutcome widthSearchWalk(const DesignRequest& request, DesignQuantities& q,
                              SearchTrace* trace = nullptr);

}  // namespace msmatch
