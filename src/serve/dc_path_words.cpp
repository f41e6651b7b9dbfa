#include "serve/dc_path_words.h"

#include <algorithm>

namespace msmatch {

network::TransistorEnds transistorEndsOf(NetworkKind kind) {
  return {kind == NetworkKind::interstage, true};
}

void addDcWords(ServedNetworks& networks, NetworkKind kind) {
  for (ServedNetwork& served : networks.networks) {
    if (served.network.elements.empty()) continue;
    const network::DcPaths paths =
        network::dcPaths(served.network.elements, transistorEndsOf(kind));
    if (paths.toGround) served.warnings.push_back(dcPathToGroundWord);
    if (paths.blocked) served.warnings.push_back(dcBlockedWord);
  }
}

bool hasDcPathToGround(const ServedNetwork& network) {
  return std::ranges::find(network.warnings, dcPathToGroundWord) != network.warnings.end();
}

}  // namespace msmatch
