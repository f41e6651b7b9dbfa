#pragma once
// What the pictures of one design are drawn from: the two impedances, the
// design frequency and the check of the reported section. Plain doubles, as
// the check computed them. Beside them the strips on the board, each with
// its check under the board model.
#include <optional>

#include "assessment/board_check.h"
#include "network/match_check.h"
#include "network/network.h"

namespace msmatch {

struct MatchPicture {
  Impedance za;  // ohms: the section should show conj(Za) at this end
  Impedance zb;  // ohms: the other end
  double frequencyGhz;
  UniformSection section;    // as the check judged it
  Impedance inputImpedance;  // the check's, at the Za end
  std::optional<MatchBandGhz> band;
  network::Network network;  // the section as the request carries it, for its path
};

// A strip on the board: the strip itself, for its curve under the board
// model, and its check there.
struct BoardPicture {
  StripOnBoard strip;
  MatchCheck check;
};

// The board design, none where the model cannot reach the line impedance;
// the reported strip on the board, none where there is no strip to judge.
struct BoardPictures {
  std::optional<BoardPicture> design;
  std::optional<BoardPicture> reportedStrip;
};

}  // namespace msmatch
