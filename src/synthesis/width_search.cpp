#include "synthesis/width_search.h"

namespace msmatch {

DesignOutcome widthSearchStage(const DesignRequest& request, DesignQuantities& q,
                               SearchTrace* trace) {
  return widthSearchWalk(request, q, trace);
}

}  // namespace msmatch
