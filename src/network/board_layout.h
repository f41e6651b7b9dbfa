#pragma once
// Any designed cascade laid out on a board: each line and stub drawn as the
// strip of its impedance and electrical length under the board model at the
// design frequency (board_design.h), the lumped parts as the ideal parts
// they are; and the check of the network so drawn, every strip with its
// own dispersion at every frequency.
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/board_width.h"
#include "network/band_finder.h"
#include "network/match_check.h"
#include "network/network.h"

namespace msmatch::network {

struct BoardLayout {
  // The ideal cascade with each strip set where its width is found.
  Network network;
  // One for each element: none for a lumped part, else the width's verdict.
  std::vector<std::optional<board::WidthVerdict>> strips;
  // When every strip is drawn: the check on the board.
  std::optional<MatchCheck> check;
  FoundBand band;
};

// The search of the band on the board: the kind's, as its ideal check's.
BoardLayout layOutOnBoard(const Network& ideal, const board::Board& board,
                          const BandSearch& search);

}  // namespace msmatch::network
