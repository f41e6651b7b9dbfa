#pragma once
// The lumped L section of a request line, as served networks: one for each
// solution, ideal parts (the same on any board), with the loaded Q of its
// node; or one with the reason when the ends or the frequency do not allow
// it.
#include "serve/served_networks.h"
#include "synthesis/design_request.h"

namespace msmatch {

inline constexpr std::string_view frequencyNotPositiveWord = "frequency_not_positive";

ServedNetworks lumpedNetworks(const DesignRequest& request);

}  // namespace msmatch
