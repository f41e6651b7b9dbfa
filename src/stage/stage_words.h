#pragma once
// The words in which every form of the stage (text, JSON, page, the files'
// names) names its networks, apart from the design they describe.
#include <string>
#include <string_view>
#include <vector>

#include "stage/stage_amplifier.h"
#include "stage/stage_networks.h"
#include "synthesis/network_kind.h"

namespace msmatch {

// "input", "output" or "interstage", as the request lines' answers name
// the networks.
std::string_view stageNetworkWord(NetworkKind network);

// "transistor 2 has no simultaneous conjugate match to take its impedances from"
std::string missingNetworkMessage(const StageNetwork& network);

// The runs of frequencies at which a transistor (from 0) is potentially
// unstable, each frequency in the form's own digits: "potentially unstable
// from 1 to 1.488 GHz and at 5 GHz", or "unconditionally stable at every
// frequency".
std::string stabilityOverBand(const std::vector<AmplifierPoint>& points, std::size_t transistor,
                              std::string (*figure)(double));

}  // namespace msmatch
