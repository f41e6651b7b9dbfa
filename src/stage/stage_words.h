#pragma once
// The words in which every form of the stage (text, JSON, page, the files'
// names) names its networks, apart from the design they describe.
#include <string>
#include <string_view>

#include "stage/stage_networks.h"
#include "synthesis/network_kind.h"

namespace msmatch {

// "input", "output" or "interstage", as the request lines' answers name
// the networks.
std::string_view stageNetworkWord(NetworkKind network);

// "transistor 2 has no simultaneous conjugate match to take its impedances from"
std::string missingNetworkMessage(const StageNetwork& network);

}  // namespace msmatch
