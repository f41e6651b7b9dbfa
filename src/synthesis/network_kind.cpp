#include "synthesis/network_kind.h"

#include "numeric/extended_value.h"
#include "numeric/fault.h"

namespace msmatch {
namespace {

// Check points of the two comparisons; neither can see a fault.
constexpr FaultLocation afterInterstageTest = 1120;
constexpr FaultLocation afterOutputTest = 1130;

}  // namespace

NetworkKind networkKindOf(const DesignRequest& request) {
  const bool interstage = Ext(request.networkType) == Ext(3);
  checkPoint(afterInterstageTest);
  if (interstage) return NetworkKind::interstage;
  const bool output = Ext(request.networkType) == Ext(2);
  checkPoint(afterOutputTest);
  if (output) return NetworkKind::output;
  return NetworkKind::input;
}

}  // namespace msmatch
