#pragma once
// A designed matching network: an ordered cascade of elements between the
// request's two impedances, listed from the Zb end to the Za end. As a
// two-port, port 1 is the Za end and port 2 the Zb end, as in the
// Touchstone files. The match is a conjugate one: the network is right when
// the Za end sees conj(Za) with Zb at the other.
#include <string_view>
#include <vector>

#include "line_theory/transmission_line.h"
#include "network/element.h"

namespace msmatch::network {

struct Network {
  std::string_view kind;          // the kind's word: section, single_stub, ...
  Impedance za;                   // ohms, the end the network is seen from
  Impedance zb;                   // ohms, at the far end
  double frequencyGhz;            // the design frequency, above zero
  std::vector<Element> elements;  // from the Zb end to the Za end
};

}  // namespace msmatch::network
