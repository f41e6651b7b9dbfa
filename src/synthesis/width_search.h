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
  // The passes that measured a strip, probes of the skip-ahead search included.
  int evaluatedPasses = 0;
  // stripWidth right after each stage's step back (the last one is the result).
  Real widthAfterStepBack[4] = {0, 0, 0, 0};
};

// Matched, or the failed input test or the reason no width is usable. Leaves
// every quantity, outcome and fault exactly as widthSearchWalk does, but
// skips the runs of forward steps it can prove, so that a request costs a
// few dozen passes at most.
DesignOutcome widthSearchStage(const DesignRequest& request, DesignQuantities& q,
                               SearchTrace* trace = nullptr);

// The same search walked one pass after the other, as many passes as the
// strip is wide in steps of 0.01 inch (millions for the widest strips): the
// reference for the one above.
DesignOutcome widthSearchWalk(const DesignRequest& request, DesignQuantities& q,
                              SearchTrace* trace = nullptr);

}  // namespace msmatch
