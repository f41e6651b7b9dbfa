#pragma once
// The multi-section quarter-wave transformer between two resistances, by
// exact synthesis: N lines, each a quarter wave at the design frequency,
// whose exact response (not the small-reflection one) is the wanted one.
//
// With R1 at port 1 and R2 at port 2, the power loss of the cascade is
//   1 / |S21|^2 = 1 + P,  P = ((R2 - R1)^2 / (4 R1 R2)) F(theta)^2 / F(0)^2,
// F = cos^N(theta) for the maximally flat (binomial) response, and
// F = T_N(cos(theta) / cos(theta_m)) for the equal-ripple (Chebyshev) one
// (Collin 1955; Riblet 1957), theta the electrical length of every line. In
// the chain polynomials of chain_polynomials.h that is: b = R1 R2 g (the
// impedances antimetric, Z_k Z_(N+1-k) = R1 R2) and R2 a - R1 d a fixed
// multiple of F / cos^N, N polynomial equations in the N impedances,
// solved by Newton's method in double precision. Being linear in the
// reflection, not in its square, they hold the match at its zeros to the
// last digits.
#include <optional>
#include <vector>

#include "transformer/chain_polynomials.h"

namespace msmatch::transformer {

enum class TransformerResponse { binomial, chebyshev };

struct TransformerRequest {
  double portOneOhms;  // above zero
  double portTwoOhms;  // above zero
  int sections;        // 1 to maximumSections
  TransformerResponse response;
  // The Chebyshev response's largest reflection magnitude in its band:
  // above zero and below (r - 1) / (r + 1) for the ratio r of the ends.
  double ripple = 0;
};

enum class TransformerVerdict {
  designed,
  // A Chebyshev ripple not below the ends' own mismatch (r - 1) / (r + 1),
  // or not above zero: no band has it.
  rippleNotBelowEnds,
  // Newton's method did not hold its equations to the double precision
  // (beyond the ratios a board makes).
  notConverged,
};

struct EqualRippleBand {
  // The band's edges as ratios to the design frequency: the reflection is
  // the ripple there and at most the ripple between them.
  double lowRatio;
  double highRatio;
};

struct TransformerDesign {
  TransformerVerdict verdict = TransformerVerdict::notConverged;
  std::vector<double> impedancesOhms;   // from port 1, one a section; empty unless designed
  std::optional<EqualRippleBand> band;  // the Chebyshev response's
};

// The largest ripple a Chebyshev response between the two ends may have:
// their own mismatch, (r - 1) / (r + 1).
double endsReflection(double portOneOhms, double portTwoOhms);

TransformerDesign designTransformer(const TransformerRequest& request);

}  // namespace msmatch::transformer
