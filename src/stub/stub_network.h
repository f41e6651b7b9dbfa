#pragma once
// The single-stub network in lossless transmission-line theory: from the Zb
// end a series line, then at the Za end a shunt stub, open or short at its
// far end. The impedance the network shows at the Za end, and the stub
// length that gives a wanted susceptance.

#include <vector>

#include "line_theory/transmission_line.h"
#include "network/element.h"
#include "network/evaluator.h"

namespace msmatch::stub {

using network::StubEnd;

using Admittance = std::complex<double>;  // siemens

struct StubNetworkSections {
  UniformSection line;  // from Zb to the stub
  UniformSection stub;
  StubEnd end;
};

// j tan(t) / Zs for an open stub, -j cot(t) / Zs for a short one (the
// network layer's).
using network::stubAdmittance;

// The cascade of the network: from Zb the series line, then the shunt stub.
std::vector<network::Element> stubElements(const StubNetworkSections& sections);

// The line's input impedance with Zb at its far end, in parallel with the
// stub, by the network's evaluator. Where the stub's admittance is infinite
// the Za end is shorted: 0.
Impedance networkInputImpedance(Impedance zb, const StubNetworkSections& network);

// The length, in wavelengths from 0 up to (not including) 0.5, of the stub
// of impedance Zs whose susceptance is the given one (siemens, finite). An
// open stub of no length has none; a short stub needs a length above zero.
double stubLengthWavelengths(double susceptanceSiemens, double stubImpedanceOhms, StubEnd end);

}  // namespace msmatch::stub
