#pragma once
// The S-parameters of a designed network as a circuit simulator takes it:
// port 1 at the Za end, port 2 at the Zb end, both against one reference
// resistance, the strips under the board model with their dispersion at
// every frequency (lossless, as the board checks take them). From the
// chain (ABCD) matrix of the cascade:
//
//   line   [cos t, j Zc sin t; j sin t / Zc, cos t]
//   stub   [1, 0; Y, 1], shunt at the Za end
//
//   S11 = (A + B/R - C R - D) / E,  S21 = 2 / E,
//   S12 = 2 (AD - BC) / E,          S22 = (-A + B/R - C R + D) / E,
//   E = A + B/R + C R + D.
#include <vector>

#include "board/board.h"
#include "touchstone/two_port_data.h"

namespace msmatch {

// One strip of the network as drawn.
struct DrawnStrip {
  double widthIn;
  double lengthIn;
};

enum class DrawnStubEnd { open, shorted };

struct DrawnStub {
  DrawnStrip strip;
  DrawnStubEnd end;
};

// A single section: one strip between the two ports.
std::vector<touchstone::TwoPortPoint> sectionTwoPort(const DrawnStrip& section,
                                                     const board::Board& board,
                                                     const std::vector<double>& frequenciesGhz,
                                                     double referenceOhms);

// A single-stub network: the series line from port 2 (Zb), the shunt stub
// at port 1 (Za).
std::vector<touchstone::TwoPortPoint> stubTwoPort(const DrawnStrip& line, const DrawnStub& stub,
                                                  const board::Board& board,
                                                  const std::vector<double>& frequenciesGhz,
                                                  double referenceOhms);

}  // namespace msmatch
