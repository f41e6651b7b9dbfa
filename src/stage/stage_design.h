#pragma once
// A whole stage: its transistors at the design frequency and its networks
// served, or the one message that says why there is none.
#include <string>
#include <vector>

#include "stage/stage_networks.h"
#include "stage/stage_request.h"
#include "stage/stage_transistors.h"

namespace msmatch {

struct StageDesign {
  StageRequest request;
  std::vector<StageTransistor> transistors;
  std::vector<StageNetwork> networks;
};

struct StageOutcome {
  std::optional<StageDesign> design;
  std::string error;  // a file's trouble when there is no design
};

StageOutcome designStage(const StageRequest& request);

// "input", "output" or "interstage", as the request lines' answers name
// the networks.
std::string_view stageNetworkWord(NetworkKind network);

// "transistor 2 has no simultaneous conjugate match to take its impedances from"
std::string missingNetworkMessage(const StageNetwork& network);

}  // namespace msmatch
