#pragma once
// The figures of the section and of the single stub on the board as the
// program computed them before every network became a cascade of elements
// (main at 59fb73f: network_files/network_two_port.cpp, stub/stub_on_board.cpp,
// assessment/board_check.cpp), kept here only to compare the network layer
// against: each strip under the board model at one frequency, in the old
// order of arithmetic.
#include <complex>
#include <vector>

#include "board/board.h"

namespace msmatch::previous {

using Complex = std::complex<double>;

struct Strip {
  double widthIn;
  double lengthIn;
};

// The impedance at the Za end of one strip with Zb at its far end.
Complex sectionInputImpedance(const Strip& section, const board::Board& board, Complex zb,
                              double frequencyGhz);

// The same of the single stub: from Zb the series line, at the Za end the
// stub, open or short.
Complex stubInputImpedance(const Strip& line, const Strip& stub, bool open,
                           const board::Board& board, Complex zb, double frequencyGhz);

struct TwoPort {
  Complex s11, s21, s12, s22;
};

// The S-parameters against one reference resistance, port 1 at the Za end.
TwoPort sectionTwoPort(const Strip& section, const board::Board& board, double frequencyGhz,
                       double referenceOhms);
TwoPort stubTwoPort(const Strip& line, const Strip& stub, bool open, const board::Board& board,
                    double frequencyGhz, double referenceOhms);

}  // namespace msmatch::previous
