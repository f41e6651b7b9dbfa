#pragma once
// A comparison is a statement of its own: the comparison records a fault when
// a not-a-number takes part, and its check point acts on it before the branch.
#include "numeric/fault.h"

namespace msmatch {

inline bool checkedComparison(bool outcome, FaultLocation location) {
  checkPoint(location);
  return outcome;
}

}  // namespace msmatch
