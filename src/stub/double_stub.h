#pragma once
// The double-stub match, for any two impedances with positive real parts
// and a Q of at most maximumEndQ: from the Zb end a series line (of no
// length unless the load needs one), a first shunt stub, a line of the
// spacing d, and a second shunt stub at the Za end, each stub open or
// short, so that the network with Zb at its far end shows conj(Za) at the
// Za end. Plain double precision, lossless lines, lengths in wavelengths.
//
// The spacing line carries the first stub's point to the second's: the
// conductance there can be made Ga, conj(Za)'s, only when the conductance at
// the first stub is at most 1 / (Z0^2 Ga sin^2(beta d)). A load above it is
// in the forbidden region; the textbooks' remedy is a series line from Zb,
// which turns the load's admittance until its conductance is below the
// bound.
#include <cstddef>
#include <optional>
#include <vector>

#include "line_theory/transmission_line.h"
#include "network/network.h"
#include "stub/single_stub.h"

namespace msmatch::stub {

inline constexpr double defaultSpacingWavelengths = 0.125;

// The remedy leaves the conductance at the first stub this far below the
// bound (the bound over it), for the reason of line_reach.h's margin: on
// the bound the two roots merge into one, and a strip a hair off could not
// match at all.
inline constexpr double forbiddenMargin = 1.25;

struct DoubleStubRequest {
  Impedance za;  // ohms, the end the network is seen from (it shows conj(Za))
  Impedance zb;  // ohms, at the far end of the series line
  // The lines' and the stubs' impedance; none for 50 ohm.
  std::optional<double> impedanceOhms;
  // d, between the stubs: above 0 and below 0.5, where sin(beta d) is not
  // zero. 3/8 gives the same forbidden region as 1/8.
  double spacingWavelengths = defaultSpacingWavelengths;
};

// The load in the forbidden region: the bound, and the conductance Zb gives
// at the first stub without a series line.
struct ForbiddenRegion {
  double largestConductanceSiemens;  // 1 / (Z0^2 Ga sin^2(beta d))
  double loadConductanceSiemens;
};

struct DoubleStubSolution {
  StubEnd firstEnd;  // the stub toward Zb
  StubEnd secondEnd;
  double firstStubWavelengths;  // from 0 up to 0.5
  double secondStubWavelengths;
};

struct DoubleStubDesign {
  StubVerdict verdict;  // never outOfReach: every load is moved out of the region
  Impedance za;
  Impedance zb;
  double impedanceOhms;  // of the spacing line and the stubs
  double spacingWavelengths;
  // The series line from Zb: no length unless the load is in the forbidden
  // region; its impedance the design's, or, when no length of that moves the
  // load out, chosen higher by line_reach.h's rule.
  double lineImpedanceOhms;
  double lineWavelengths;
  std::optional<ForbiddenRegion> forbidden;
  // For the larger susceptance at the first stub and then the smaller: the
  // four pairs of ends (open-open, open-short, short-open, short-short).
  // Eight solutions, four where the roots coincide; none unless designed.
  std::vector<DoubleStubSolution> solutions;
  // The one of the shortest stubs together: the first of equals.
  std::size_t recommended;
};

DoubleStubDesign designDoubleStub(const DoubleStubRequest& request);

// The ideal cascade of a solution: series line, first stub, spacing line,
// second stub, from the Zb end.
network::Network doubleStubCascade(const DoubleStubDesign& design,
                                   const DoubleStubSolution& solution, double frequencyGhz);

}  // namespace msmatch::stub
