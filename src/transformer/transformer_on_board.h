#pragma once
// A transformer network laid out on a board: every line's width and length
// under the board model at the design frequency, as the single stub's
// strips are, and the check of the whole under the same model, each strip
// with its own dispersion at every frequency. A Chebyshev network's band is
// checked on the board too: its largest reflection there.
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/board_design.h"
#include "network/network.h"
#include "network/network_check.h"
#include "transformer/transformer_network.h"

namespace msmatch::transformer {

// The band's edges to 1e-10 of the design frequency, ideal, and to 1e-6 on
// the board; a band still open at twice the design frequency, where the
// ideal response repeats, has no upper edge.
inline constexpr network::BandSearch transformerBandSearch{1e-10, 2, 1e-2};
inline constexpr network::BandSearch transformerBoardBandSearch{1e-6, 2, 1e-2};

struct TransformerOnBoard {
  network::Network cascade;                    // each strip set where its width is found
  std::vector<board::BoardDesign> strips;      // one per element, in its order
  std::optional<network::NetworkCheck> check;  // when every strip is found
  // The largest reflection over the stated band on the board (sampled
  // finely, the edges included); none without a band or a check.
  std::optional<double> bandRipple;
};

TransformerOnBoard transformerOnBoard(const TransformerSolution& solution,
                                      const board::Board& board);

// The largest reflection of the evaluator's network over the band, in
// ratios to its design frequency.
double largestReflection(const network::Evaluator& evaluator, const EqualRippleBand& band);

}  // namespace msmatch::transformer
