#include "stage/stage_design.h"

#include "serve/outcome_words.h"

namespace msmatch {

StageOutcome designStage(const StageRequest& request) {
  StageTransistors read = readStageTransistors(request);
  if (!read.error.empty()) return {std::nullopt, std::move(read.error)};
  StageDesign design{request, std::move(read.transistors), {}};
  design.networks = designStageNetworks(request, design.transistors);
  return {std::move(design), ""};
}

std::string_view stageNetworkWord(NetworkKind network) { return networkWord(network); }

std::string missingNetworkMessage(const StageNetwork& network) {
  return "transistor " + std::to_string(network.transistorWithoutMatch) +
         " has no simultaneous conjugate match to take its impedances from";
}

}  // namespace msmatch
