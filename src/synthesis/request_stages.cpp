#include "synthesis/request_stages.h"

#include "synthesis/line_section.h"

namespace msmatch {
namespace {

// The stages in their fixed order from the stored request on; each failed
// test ends the request at its boundary.
void designStoredRequest(const DesignRequest& request, DesignQuantities& q,
                         StageObserver& observer) {
  if (!networkTypeInRange(request)) {
    observer.rejected(Rejection::networkTypeOutOfRange);
    return;
  }
  observer.echoOpened();
  if (refusedForReactiveSource(request)) {
    observer.rejected(Rejection::reactiveSource);
    return;
  }
  observer.echoed(request);
  DesignOutcome outcome = lineImpedanceStage(request, q);
  if (outcome != DesignOutcome::matched) {
    observer.noMatch(outcome);
    return;
  }
  observer.heading(networkKindOf(request));
  electricalLengthStage(request, q);
  DesignTrace trace;
  outcome = widthSearchStage(request, q, &trace.search);
  if (outcome != DesignOutcome::matched) {
    observer.noMatch(outcome);
    return;
  }
  guideWavelengthStage(request, q, &trace.guide);
  observer.result(q, trace);
}

}  // namespace

void runRequestStages(const Extended (&typed)[typedValueCount], DesignRequest& request,
                      DesignQuantities& quantities, StageObserver& observer) {
  try {
    storeTypedValues(typed, request);
    designStoredRequest(request, quantities, observer);
  } catch (const ProgramStop& stop) {
    observer.fault(stop);
  }
}

}  // namespace msmatch
