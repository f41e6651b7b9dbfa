#pragma once
// A kind's designed cascade as a served network: its ideal check, its
// layout on the request's board with the check there or why there is none.
// For the kinds designed from the request alone (the double stub, the L
// section, ...), in the shape every front end renders.
#include <string_view>

#include "board/board.h"
#include "network/band_finder.h"
#include "network/network.h"
#include "serve/served_networks.h"
#include "synthesis/design_request.h"

namespace msmatch {

// The board of the request.
board::Board boardOf(const DesignRequest& request);

// Every strip drawn under the board model and the network checked there.
ServedNetwork laidOutNetwork(const network::Network& ideal, const board::Board& board,
                             const network::BandSearch& search);

// Ideal parts, the same on any board: the board's check is the ideal one.
ServedNetwork idealPartsNetwork(const network::Network& ideal, const network::BandSearch& search);

// A kind that cannot match the request: no elements, and the reason.
ServedNetwork reasonOnlyNetwork(std::string_view kind, const DesignRequest& request,
                                std::string_view reason);

}  // namespace msmatch
