#pragma once
// What the pictures of a single-stub network are drawn from: the two
// impedances, the design frequency, the recommended solution's ideal
// network with the points of its path on the chart, and every solution laid
// out on the board with its check there, for the return-loss curves.
#include <optional>
#include <vector>

#include "board/board.h"
#include "network/match_check.h"
#include "network/network.h"
#include "stub/stub_network.h"
#include "stub/stub_on_board.h"

namespace msmatch {

struct StubBoardCurve {
  network::Network cascade;  // with its strips as drawn
  board::Board board;
  MatchCheck check;  // in the shape of a section's check
  bool recommended;
};

struct StubPicture {
  Impedance za;
  Impedance zb;
  double frequencyGhz;
  stub::StubNetworkSections sections;  // the recommended solution, ideal
  Impedance lineInputImpedance;        // at the stub's point, looking toward Zb
  double stubSusceptanceSiemens;       // that the stub adds there
  // The band of the recommended solution on the board, if it is laid out.
  std::optional<MatchBandGhz> band;
  std::vector<StubBoardCurve> boards;  // the solutions laid out, the recommended among them
  network::Network network;            // the recommended solution's, for its path
};

}  // namespace msmatch
