#include "serve/transformer_networks.h"

#include <charconv>
#include <cmath>
#include <string>

#include "assessment/board_warnings.h"
#include "board/board.h"
#include "line_theory/transmission_line.h"
#include "network/evaluator.h"
#include "network/network_check.h"
#include "serve/outcome_words.h"
#include "transformer/chain_polynomials.h"
#include "transformer/transformer_on_board.h"

namespace msmatch {
namespace {

using transformer::TransformerKind;
using transformer::TransformerResponse;

// A plain decimal number that is all of the text, finite.
std::optional<double> numberOf(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(
      text.data(), end, value, std::chars_format::fixed | std::chars_format::scientific);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

OrRefusal<int> sectionsOf(std::string_view text) {
  const std::optional<double> n = numberOf(text);
  if (!n || *n != std::floor(*n) || *n < 1 || *n > transformer::maximumSections) {
    return Refusal{"takes a number of sections from 1 to 7"};
  }
  return static_cast<int>(*n);
}

// 0.05, or vswr1.2 for the reflection (s - 1) / (s + 1) of a ratio above 1.
OrRefusal<double> rippleOf(std::string_view text) {
  constexpr std::string_view vswr = "vswr";
  if (text.starts_with(vswr)) {
    const std::optional<double> s = numberOf(text.substr(vswr.size()));
    if (!s || !(*s > 1)) return Refusal{"takes a ripple VSWR above 1"};
    return reflectionOfStandingWaveRatio(*s);
  }
  const std::optional<double> ripple = numberOf(text);
  if (!ripple || !(*ripple > 0 && *ripple < 1)) {
    return Refusal{"takes a ripple above 0 and below 1, or as vswr and a ratio above 1"};
  }
  return *ripple;
}

std::vector<std::string_view> warningsOf(const std::optional<network::NetworkCheck>& onBoard) {
  if (onBoard && belowMatchReturnLoss(onBoard->check.returnLossDb)) {
    return {warningWord(BoardWarning::returnLossBelowMatch)};
  }
  return {};
}

ServedNetwork servedSolution(const transformer::TransformerSolution& solution,
                             const board::Board& board, double ripple) {
  const transformer::TransformerOnBoard laid = transformer::transformerOnBoard(solution, board);
  ServedNetwork served{.network = laid.cascade,
                       .elementBoardReasons = {},
                       .reason = std::nullopt,
                       .check = std::nullopt,
                       .boardCheck = std::nullopt,
                       .boardReason = std::nullopt,
                       .warnings = warningsOf(laid.check),
                       .rippleBand = std::nullopt};
  const network::Evaluator ideal = network::Evaluator::ideal(solution.cascade);
  served.check = network::checkNetwork(ideal, transformer::transformerBandSearch).check;
  // Every line of a transformer is a series line, and has its words.
  for (const board::BoardDesign& strip : laid.strips) {
    served.elementBoardReasons.push_back(
        strip.verdict == board::WidthVerdict::found
            ? std::nullopt
            : std::optional<std::string_view>(stubStripWord(strip.verdict, StubStrip::seriesLine)));
  }
  if (laid.check) {
    served.boardCheck = laid.check->check;
  } else {
    for (const std::optional<std::string_view>& why : served.elementBoardReasons) {
      if (why && !served.boardReason) served.boardReason = why;
    }
  }
  if (solution.band) {
    const double f0 = solution.cascade.frequencyGhz;
    served.rippleBand =
        RippleBand{solution.band->lowRatio * f0, solution.band->highRatio * f0, ripple,
                   transformer::largestReflection(ideal, *solution.band), laid.bandRipple};
  }
  return served;
}

}  // namespace

OrRefusal<TransformerKind> transformerKindOf(TransformerResponse response,
                                             std::string_view parameters) {
  const std::size_t colon = parameters.find(':');
  const OrRefusal<int> sections = sectionsOf(parameters.substr(0, colon));
  if (sections.refused()) return Refusal{sections.refusal()};
  if (response == TransformerResponse::binomial) {
    if (colon != std::string_view::npos) return Refusal{"takes one parameter, N"};
    return TransformerKind{response, sections.value()};
  }
  if (colon == std::string_view::npos) return Refusal{"takes two parameters, N:RIPPLE"};
  const OrRefusal<double> ripple = rippleOf(parameters.substr(colon + 1));
  if (ripple.refused()) return Refusal{ripple.refusal()};
  return TransformerKind{response, sections.value(), ripple.value()};
}

ServedNetworks transformerNetworks(const DesignRequest& r, const TransformerKind& kind,
                                   std::optional<double> systemImpedanceOhms) {
  const transformer::TransformerNetworks designed = transformer::designTransformerNetworks(
      {{r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, r.freqGhz, kind, systemImpedanceOhms});
  ServedNetworks served;
  if (designed.verdict != transformer::TransformerNetworkVerdict::designed) {
    served.networks.push_back({.network = {.kind = transformer::responseWord(kind.response),
                                           .za = {r.zaReal, r.zaImag},
                                           .zb = {r.zbReal, r.zbImag},
                                           .frequencyGhz = r.freqGhz,
                                           .elements = {}},
                               .elementBoardReasons = {},
                               .reason = wordsOf(designed.verdict).reason,
                               .check = std::nullopt,
                               .boardCheck = std::nullopt,
                               .boardReason = std::nullopt,
                               .warnings = {},
                               .rippleBand = std::nullopt});
    return served;
  }
  const board::Board board{r.dielectricConstant, r.substrateThickness, r.conductorThickness};
  for (const transformer::TransformerSolution& solution : designed.solutions) {
    served.networks.push_back(servedSolution(solution, board, kind.ripple));
  }
  served.recommended = designed.recommended;
  return served;
}

}  // namespace msmatch
