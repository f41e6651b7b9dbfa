#pragma once
// The quarter-wave transformers of a request as served networks: every
// combination of the ends' points designed, laid out on the request's
// board and checked ideal and on it; or one network without elements and
// the reason word when none can be. The items of --networks that name them
// are read here too: binomial:N and chebyshev:N:RIPPLE, the ripple a
// reflection magnitude (0.05) or a standing wave ratio (vswr1.2).
#include <optional>
#include <string_view>

#include "numeric/refusal.h"
#include "serve/served_networks.h"
#include "synthesis/design_request.h"
#include "transformer/transformer_network.h"

namespace msmatch {

// The parameters after "binomial:" (N) or "chebyshev:" (N:RIPPLE); a
// refusal says what is wrong with them, in a few words.
OrRefusal<transformer::TransformerKind> transformerKindOf(transformer::TransformerResponse response,
                                                          std::string_view parameters);

// systemImpedanceOhms: the end lines' impedance for a complex Za (none:
// 50 ohm).
ServedNetworks transformerNetworks(const DesignRequest& request,
                                   const transformer::TransformerKind& kind,
                                   std::optional<double> systemImpedanceOhms);

}  // namespace msmatch
