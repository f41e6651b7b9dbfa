#include "transformer/transformer_on_board.h"

#include <algorithm>
#include <numbers>

#include "network/evaluator.h"

namespace msmatch::transformer {

double largestReflection(const network::Evaluator& evaluator, const EqualRippleBand& band) {
  // Between N + 1 extrema: 400 steps put several on every ripple of seven
  // sections, near enough its peak for a check.
  constexpr int steps = 400;
  const double f0 = evaluator.network().frequencyGhz;
  double largest = 0;
  for (int i = 0; i <= steps; ++i) {
    const double ratio = band.lowRatio + (band.highRatio - band.lowRatio) * i / steps;
    largest = std::max(largest, evaluator.reflection(ratio * f0));
  }
  return largest;
}

TransformerOnBoard transformerOnBoard(const TransformerSolution& solution,
                                      const board::Board& board) {
  TransformerOnBoard laid{solution.cascade, {}, std::nullopt, std::nullopt};
  bool allFound = true;
  for (network::Element& element : laid.cascade.elements) {
    const double degrees = element.electricalLengthRad * 180 / std::numbers::pi;
    const board::BoardDesign strip =
        board::designOnBoard({element.impedanceOhms, degrees, laid.cascade.frequencyGhz, board});
    if (strip.verdict == board::WidthVerdict::found) {
      element.strip = network::DrawnStrip{strip.widthIn, strip.lengthIn};
    } else {
      allFound = false;
    }
    laid.strips.push_back(strip);
  }
  if (!allFound) return laid;
  const network::Evaluator onBoard = network::Evaluator::onBoard(laid.cascade, board);
  laid.check = network::checkNetwork(onBoard, transformerBoardBandSearch);
  if (solution.band) laid.bandRipple = largestReflection(onBoard, *solution.band);
  return laid;
}

}  // namespace msmatch::transformer
