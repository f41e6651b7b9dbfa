#pragma once
// The single-stub match, for any two impedances with positive real parts
// and a Q of at most maximumEndQ:
// from the Zb end a series line of impedance Z0 and length d, then at the Za
// end a shunt stub, open or short, of impedance Zs and length l, so that the
// network with Zb at its far end shows conj(Za) at the Za end. Plain double
// precision, lossless lines, lengths in wavelengths of each line.

#include <cstddef>
#include <optional>
#include <vector>

#include "line_theory/transmission_line.h"
#include "network/end_check.h"
#include "network/end_limits.h"
#include "stub/stub_network.h"

namespace msmatch::stub {

// The largest Q of an end the network is designed for (the network
// layer's, which says why).
using network::maximumEndQ;

struct StubRequest {
  Impedance za;  // ohms, the end the network is seen from (it shows conj(Za))
  Impedance zb;  // ohms, at the far end of the series line
  // None: 50 ohm, or by the default rule (line_reach.h) when 50 ohm does
  // not reach. A line impedance given here is kept, reached or not.
  std::optional<double> lineImpedanceOhms;
  // None: 50 ohm. Any stub impedance reaches: it only scales the length.
  std::optional<double> stubImpedanceOhms;
};

enum class StubVerdict {
  designed,
  // The line impedance given cannot reach: conj(Za)'s conductance is outside
  // the range its line sweeps out from Zb.
  outOfReach,
  // Za or Zb with a negative real part, or not finite. The network is
  // designed only between ends with positive real parts; with the other end
  // passive no lossless network matches at all.
  endNotPassive,
  // Za or Zb a pure reactance (and neither active): designed only between
  // ends with positive real parts, and where the other end has resistance
  // no lossless network matches.
  endWithoutResistance,
  // Za or Zb with a Q, |X| / R, above maximumEndQ.
  endQTooHigh,
  // A line or stub impedance given that is not positive and finite.
  impedanceNotPositive,
};

struct StubSolution {
  StubEnd end;
  double positionWavelengths;  // d, the series line, from 0 up to 0.5
  double stubWavelengths;      // l, from 0 up to 0.5
  // On the way, for a picture of the match: the line's input impedance at
  // the stub's point, and the susceptance the stub adds there.
  Impedance lineInputImpedance;
  double stubSusceptanceSiemens;
};

struct SingleStubDesign {
  StubVerdict verdict;
  Impedance za;
  Impedance zb;
  double lineImpedanceOhms;  // the one used (given, 50 or chosen)
  double stubImpedanceOhms;
  bool lineImpedanceChosen;  // 50 ohm did not reach and the default rule chose it
  // For each stub position, ascending, the open stub and then the short
  // one: four solutions, two where the positions coincide; none unless
  // designed.
  std::vector<StubSolution> solutions;
  // The one of the shortest total line, position plus stub: the least loss
  // and board area, and in general the widest band, as the shorter lines
  // turn less with frequency. The first of equals.
  std::size_t recommended;
};

// The verdict of the ends for every stub network: none when it is
// designed between them.
std::optional<StubVerdict> stubEndRefusal(Impedance za, Impedance zb);

SingleStubDesign designSingleStub(const StubRequest& request);

// The ideal network of a solution, as a transmission-line network.
StubNetworkSections sectionsOf(const SingleStubDesign& design, const StubSolution& solution);

}  // namespace msmatch::stub
