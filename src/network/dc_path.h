#pragma once
// What a network does at DC, for the designer who biases the transistor
// through it: whether the transistor's terminal sees ground through a
// shunt short or a shunt inductor, and whether a series capacitor blocks
// DC between the network's ends. At DC a line and a series inductor pass,
// an open stub and a shunt capacitor are open, a shorted stub and a shunt
// inductor are a short, a series capacitor is open.
#include <vector>

#include "network/element.h"

namespace msmatch::network {

// Which ends of the network a transistor stands at: the Zb end of an input
// or output network, both ends of an interstage network.
struct TransistorEnds {
  bool za;
  bool zb;
};

struct DcPaths {
  // A shunt short or shunt inductor with no series capacitor between it and
  // a transistor's end: that terminal is at DC ground.
  bool toGround = false;
  // A series capacitor in the through path: no DC passes from end to end,
  // so bias is fed at the transistor's side of it.
  bool blocked = false;
};

// elements from the Zb end to the Za end, as in a Network.
DcPaths dcPaths(const std::vector<Element>& elements, TransistorEnds ends);

}  // namespace msmatch::network
