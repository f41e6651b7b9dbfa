#include "serve/double_stub_networks.h"

#include "network/network_check.h"
#include "serve/laid_out_networks.h"
#include "serve/outcome_words.h"
#include "stub/double_stub.h"

namespace msmatch {
namespace {

constexpr std::string_view kind = "double_stub";

ServedNetwork forbiddenRegionNetwork(const DesignRequest& request,
                                     const stub::ForbiddenRegion& region) {
  ServedNetwork named = reasonOnlyNetwork(kind, request, forbiddenRegionWord);
  named.figureGroups.push_back(
      {forbiddenRegionWord,
       "Forbidden region",
       {{"largest_conductance_siemens", "Conductance max", " S", region.largestConductanceSiemens},
        {"load_conductance_siemens", "Load conductance", " S", region.loadConductanceSiemens}}});
  return named;
}

}  // namespace

ServedNetworks doubleStubNetworks(const DesignRequest& r, const DoubleStubOptions& options) {
  const stub::DoubleStubDesign design =
      stub::restrictedTo(stub::designDoubleStub({{r.zaReal, r.zaImag},
                                                 {r.zbReal, r.zbImag},
                                                 options.impedanceOhms,
                                                 options.spacingWavelengths}),
                         options.choice);
  ServedNetworks served;
  if (design.verdict != stub::StubVerdict::designed) {
    served.networks.push_back(reasonOnlyNetwork(kind, r, wordsOf(design.verdict).reason));
    return served;
  }
  if (design.forbidden) served.networks.push_back(forbiddenRegionNetwork(r, *design.forbidden));
  const std::size_t first = served.networks.size();
  const board::Board board = boardOf(r);
  for (const stub::DoubleStubSolution& solution : design.solutions) {
    served.networks.push_back(laidOutNetwork(stub::doubleStubCascade(design, solution, r.freqGhz),
                                             board, network::stubBandSearch));
  }
  served.recommended = first + design.recommended;
  return served;
}

}  // namespace msmatch
