#pragma once
// What a network's strips do on an etched board beyond their own lines:
// an open stub's end looks longer by the open end's extension (Kirschning,
// Jansen and Koster 1981), a shorted stub reaches ground through a via
// (Goldfarb and Pucel 1991) in a pad of the stub's width, and the lines lose
// power in the conductor and the dielectric when the board states them.
#include "board/line_loss.h"
#include "board/via_ground.h"

namespace msmatch::network {

struct Etching {
  bool openEnds = true;
  bool vias = true;
  double viaDiameterIn = board::defaultViaDiameterIn;
  board::LineLoss loss;  // lossless unless stated
};

}  // namespace msmatch::network
