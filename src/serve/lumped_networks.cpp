#include "serve/lumped_networks.h"

#include <cmath>

#include "lumped/l_section.h"
#include "network/network_check.h"
#include "serve/laid_out_networks.h"
#include "serve/outcome_words.h"

namespace msmatch {
namespace {

constexpr std::string_view kind = "lumped";

std::string_view refusalWord(network::EndRefusal refusal) {
  switch (refusal) {
    case network::EndRefusal::notPassive: return wordsOf(stub::StubVerdict::endNotPassive).reason;
    case network::EndRefusal::withoutResistance:
      return wordsOf(stub::StubVerdict::endWithoutResistance).reason;
    case network::EndRefusal::qTooHigh: return wordsOf(stub::StubVerdict::endQTooHigh).reason;
  }
  return wordsOf(stub::StubVerdict::endNotPassive).reason;
}

}  // namespace

ServedNetworks lumpedNetworks(const DesignRequest& r) {
  ServedNetworks served;
  // A part's value is a reactance over the frequency: none at zero.
  if (!(r.freqGhz > 0) || !std::isfinite(r.freqGhz)) {
    served.networks.push_back(reasonOnlyNetwork(kind, r, frequencyNotPositiveWord));
    return served;
  }
  const lumped::LSectionDesign design =
      lumped::designLSection({r.zaReal, r.zaImag}, {r.zbReal, r.zbImag}, r.freqGhz);
  if (design.refusal) {
    served.networks.push_back(reasonOnlyNetwork(kind, r, refusalWord(*design.refusal)));
    return served;
  }
  for (const lumped::LSection& section : design.solutions) {
    ServedNetwork one = idealPartsNetwork(section.network, network::stubBandSearch);
    one.figureGroups.push_back(
        {"l_section", "L section", {{"loaded_q", "Loaded Q", "", section.loadedQ}}});
    served.networks.push_back(one);
  }
  // The least loaded Q: the widest band (the first of equals).
  std::size_t best = 0;
  for (std::size_t i = 1; i < design.solutions.size(); ++i) {
    if (design.solutions[i].loadedQ < design.solutions[best].loadedQ) best = i;
  }
  served.recommended = best;
  return served;
}

}  // namespace msmatch
