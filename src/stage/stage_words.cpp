#include "stage/stage_words.h"

#include "serve/outcome_words.h"

namespace msmatch {

std::string_view stageNetworkWord(NetworkKind network) { return networkWord(network); }

std::string missingNetworkMessage(const StageNetwork& network) {
  return "transistor " + std::to_string(network.transistorWithoutMatch) +
         " has no simultaneous conjugate match to take its impedances from";
}

}  // namespace msmatch
