#pragma once
// The kind of network a design is for, by the rule of the result's heading:
// 3 interstage, 2 output, every other accepted type (1, and the non-whole
// ones) input. The echo's layout goes by a rule of its own.
#include "synthesis/design_request.h"

namespace msmatch {

enum class NetworkKind { input, output, interstage };

NetworkKind networkKindOf(const DesignRequest& request);

}  // namespace msmatch
