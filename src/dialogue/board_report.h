#pragma once
// What msmatch --board adds to the dialogue below each result's width line:
// the board width and length that the board model needs, and a warning line
// for each warning of the assessment; below each no match, the single-stub
// network that matches instead. In the dialogue's own print items.
#include <optional>
#include <vector>
#include "assessment/board_assessment.h"
#include "assessment/stub_assessment.h"

#include "board/board_width.h"
#include "console/console_output.h"
#include "network/match_check.h"
#include "network/network.h"
#include "serve/served_networks.h"

namespace msmatch {

// The board's length and width lines (none without a board design), then one
// line for each warning.
void printBoardLines(ConsoleOutput& out, const BoardAssessment& assessment);

// One line for each warning.
void printWarningLines(ConsoleOutput& out, const BoardWarnings& warnings);

// The strips of a network from its elements, from the Zb end: each one's
// impedance; with its check on the board, each one's length and width there
// and the network's return loss; without, each one's length in wavelengths
// and why the first that cannot be drawn is not. One width verdict for each
// element (found for a part that is no strip).
void printStripLines(ConsoleOutput& out, const network::Network& network,
                     const std::vector<board::WidthVerdict>& widths,
                     const std::optional<MatchCheck>& check);

// Below a no match: the recommended single-stub network, its line and stub
// impedance, the strips' lengths and widths on the board and the network's
// return loss there; without strips, the lengths in wavelengths and a
// warning that says why; without a network, why there is none.
void printStubLines(ConsoleOutput& out, const StubAssessment& stub);

// For a list of --networks other than the default: every network served,
// in order, under a heading line with its number and its kind's title (and
// RECOMMENDED, or why the kind has none): its strips' impedances, on the
// board their lengths and widths and its return loss, else their lengths in
// wavelengths and why; then its warnings.
void printNetworksLines(ConsoleOutput& out, const ServedNetworks& served);

}  // namespace msmatch
