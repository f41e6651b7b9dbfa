#include "serve/laid_out_networks.h"

#include "network/board_layout.h"
#include "network/evaluator.h"
#include "network/network_check.h"

namespace msmatch {
namespace {

// Why a strip is not drawn, in the words of the single stub's strips.
std::string_view stripWord(board::WidthVerdict verdict, network::ElementKind kind) {
  const bool line = kind == network::ElementKind::seriesLine;
  switch (verdict) {
    case board::WidthVerdict::impedanceTooHigh:
      return line ? "line_impedance_above_model" : "stub_impedance_above_model";
    case board::WidthVerdict::impedanceTooLow:
      return line ? "line_impedance_below_model" : "stub_impedance_below_model";
    case board::WidthVerdict::boardOutsideModel: return "board_outside_model";
    case board::WidthVerdict::found: break;
  }
  return "";
}

ServedNetwork idealOnly(const network::Network& ideal, const network::BandSearch& search) {
  ServedNetwork served{ideal, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {}};
  served.elementBoardReasons.resize(ideal.elements.size());
  served.check = network::checkNetwork(network::Evaluator::ideal(ideal), search).check;
  return served;
}

}  // namespace

board::Board boardOf(const DesignRequest& r) {
  return {r.dielectricConstant, r.substrateThickness, r.conductorThickness};
}

ServedNetwork laidOutNetwork(const network::Network& ideal, const board::Board& board,
                             const network::BandSearch& search) {
  ServedNetwork served = idealOnly(ideal, search);
  const network::BoardLayout laid = network::layOutOnBoard(ideal, board, search);
  served.network = laid.network;
  for (std::size_t i = 0; i < laid.strips.size(); ++i) {
    if (!laid.strips[i] || *laid.strips[i] == board::WidthVerdict::found) continue;
    served.elementBoardReasons[i] = stripWord(*laid.strips[i], ideal.elements[i].kind);
    // The first strip not drawn says why the network is not.
    if (!served.boardReason) served.boardReason = served.elementBoardReasons[i];
  }
  served.boardCheck = laid.check;
  return served;
}

ServedNetwork idealPartsNetwork(const network::Network& ideal, const network::BandSearch& search) {
  ServedNetwork served = idealOnly(ideal, search);
  served.boardCheck = served.check;
  return served;
}

ServedNetwork reasonOnlyNetwork(std::string_view kind, const DesignRequest& r,
                                std::string_view reason) {
  return {{kind, {r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, r.freqGhz, {}},
          {},
          reason,
          std::nullopt,
          std::nullopt,
          std::nullopt,
          {}};
}

}  // namespace msmatch
