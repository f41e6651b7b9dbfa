#pragma once
// The rules a request meets before its design, shared by every front end:
// the nine typed values stored as Reals, the range of the network type and
// the resistive source that an input network needs. Each comparison is a
// statement with its own check point, as in the dialogue.
#include "numeric/number_model.h"
#include "synthesis/design_request.h"

namespace msmatch {

inline constexpr int typedValueCount = 9;

// Stores the values in the order they are typed, each rounded to a Real,
// then one check point: a value beyond the Real range stops the request
// there, after all nine stores, and leaves its own field unchanged.
void storeTypedValues(const Extended (&typed)[typedValueCount], DesignRequest& request);

// Two comparisons, 1 <= type then type <= 3; a non-whole type passes.
bool networkTypeInRange(const DesignRequest& request);

// networkType exactly 1: the input network, whose echo shows the source.
bool isInputNetwork(const DesignRequest& request);

// The source of an input network must be purely resistive: zaImag not zero.
bool sourceIsReactive(const DesignRequest& request);

// An input network with a reactive source is refused before its design.
inline bool refusedForReactiveSource(const DesignRequest& request) {
  return isInputNetwork(request) && sourceIsReactive(request);
}

}  // namespace msmatch
