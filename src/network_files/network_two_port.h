#pragma once
// The S-parameters of a designed network as a circuit simulator takes it:
// port 1 at the Za end, port 2 at the Zb end, both against one reference
// resistance, the strips under the board model with their dispersion at
// every frequency (lossless, as the board checks take them), by the network
// layer's evaluator from the chain (ABCD) matrix of the cascade:
//
//   S11 = (A + B/R - C R - D) / E,  S21 = 2 / E,
//   S12 = 2 (AD - BC) / E,          S22 = (-A + B/R - C R + D) / E,
//   E = A + B/R + C R + D.
#include <vector>

#include <optional>

#include "board/board.h"
#include "network/etching.h"
#include "network/network.h"
#include "touchstone/two_port_data.h"

namespace msmatch {

// Every line and stub of the cascade drawn (its strip set); with an
// etching, on the etched board (its open ends, vias and losses).
std::vector<touchstone::TwoPortPoint> networkTwoPort(
    const network::Network& drawn, const board::Board& board,
    const std::vector<double>& frequenciesGhz, double referenceOhms,
    const std::optional<network::Etching>& etching = std::nullopt);

}  // namespace msmatch
