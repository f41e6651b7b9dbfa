#pragma once
// The double stub of a request line, as served networks: one for each
// solution kept by the stub choice, laid out on the request's board; a
// load in the forbidden region first gets a network with the reason
// forbidden_region and the figures of the region, then the remedy's
// solutions, each with its series line from Zb.
#include <optional>

#include "serve/served_networks.h"
#include "stub/stub_choice.h"
#include "synthesis/design_request.h"

namespace msmatch {

inline constexpr std::string_view forbiddenRegionWord = "forbidden_region";

struct DoubleStubOptions {
  std::optional<double> impedanceOhms;  // the lines' and stubs'; none: 50 ohm
  double spacingWavelengths;
  stub::StubChoice choice;
};

ServedNetworks doubleStubNetworks(const DesignRequest& request, const DoubleStubOptions& options);

}  // namespace msmatch
