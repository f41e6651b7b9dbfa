#pragma once
// The one band finder: the VSWR 1.5 band of any network around its design
// frequency, the contiguous run of frequencies in which the reflection
// against conj(Za) stays at or below the limit.
//
// Ideal, a network with a closed form (one series line) has its band in
// that form, exact. Otherwise each edge is found numerically: from a guess
// (the closed form with the figures of the nearest frequency evaluated,
// where the network has one) by secant steps whose error is bounded, or
// else by a scan outward from the design frequency whose steps double up
// to an eighth of the reflection's period and of the frequency, and go at
// most half the way to the nearest resonance of a stub (where the Za end is
// shorted, however narrow the spike of reflection around it), and then the
// bracketed secant (Illinois) to the edge. A sampled peak that comes close to the
// limit is searched between its neighbours, so that an excursion narrower
// than a step is seldom left unseen.
#include <optional>

#include "network/evaluator.h"
#include "network/match_check.h"

namespace msmatch::network {

// Each kind of check's tolerance and span.
struct BandSearch {
  // The edges are found to within this times the design frequency.
  double edgeToleranceRatio;
  // An upper edge is looked for up to this times the design frequency; a
  // band still open there has no upper edge (infinite).
  double ceilingRatio;
  // The largest step of the scan, times the design frequency, for a network
  // without a closed form to guess its edges from (its stubs' resonances
  // bound the steps as well).
  double largestStepWithoutClosedForm;
};

struct FoundBand {
  std::optional<MatchBandGhz> band;  // none when the design frequency is outside it
  // The frequencies evaluated for the lower and the upper edge.
  int lowEdgeEvaluations = 0;
  int highEdgeEvaluations = 0;
};

// The band of the evaluator's network, whose elements at the design
// frequency and reflection there are the ones given.
FoundBand findBand(const Evaluator& evaluator, const ElementsAt& atDesign, double designReflection,
                   const BandSearch& search);

// The band of a network of one series line between Za and Zb, without
// dispersion, in closed form (line_theory's matchBand); none for any other
// network or when the design frequency is outside it.
std::optional<MatchBandGhz> closedFormBand(const Network& network, const ElementsAt& figures);

}  // namespace msmatch::network
