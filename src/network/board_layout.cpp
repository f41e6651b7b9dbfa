#include "network/board_layout.h"

#include <numbers>

#include "board/board_design.h"
#include "network/evaluator.h"
#include "network/network_check.h"

namespace msmatch::network {

BoardLayout layOutOnBoard(const Network& ideal, const board::Board& board,
                          const BandSearch& search) {
  BoardLayout laid{ideal, {}, std::nullopt, {}};
  bool everyStripDrawn = true;
  for (Element& element : laid.network.elements) {
    if (!isStrip(element.kind)) {
      laid.strips.emplace_back(std::nullopt);
      continue;
    }
    const double degrees = element.electricalLengthRad * 180 / std::numbers::pi;
    const board::BoardDesign strip =
        board::designOnBoard({element.impedanceOhms, degrees, ideal.frequencyGhz, board});
    laid.strips.emplace_back(strip.verdict);
    if (strip.verdict == board::WidthVerdict::found) {
      element.strip = DrawnStrip{strip.widthIn, strip.lengthIn};
    } else {
      everyStripDrawn = false;
    }
  }
  if (everyStripDrawn) {
    const NetworkCheck checked = checkNetwork(Evaluator::onBoard(laid.network, board), search);
    laid.check = checked.check;
    laid.band = checked.band;
  }
  return laid;
}

}  // namespace msmatch::network
