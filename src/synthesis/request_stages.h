#pragma once
// The road of one request, written once for every front end: the nine typed
// values stored, the range test, the source test of an input network, the
// line impedance, the heading's network kind, the electrical length, the
// input tests and the width search, and the guide wavelength. Each front end
// watches the road through an observer and says what it saw in its own way;
// nothing here writes.
#include "numeric/fault.h"
#include "numeric/number_model.h"
#include "synthesis/design_outcome.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/network_kind.h"
#include "synthesis/request_entry.h"
#include "synthesis/width_search.h"

namespace msmatch {

// What the width search and the guide-wavelength stage went through, for the
// front ends that report it.
struct DesignTrace {
  SearchTrace search;
  GuideTrace guide;
};

// Told at each boundary of the road, in the order the road reaches them. A
// request ends at the first of rejected, noMatch, result and fault.
class StageObserver {
 public:
  // Turned away: out of range before the echo opens, or a reactive source
  // after it has opened.
  virtual void rejected(Rejection reason) = 0;
  // The type is in range. The dialogue opens its echo here, before the
  // source test, so that a refused source follows the echo's opening lines.
  virtual void echoOpened() = 0;
  // The source test has passed too: the request is accepted as stored.
  virtual void echoed(const DesignRequest& request) = 0;
  // The line impedance is found; the rest of the design is for this network.
  virtual void heading(NetworkKind network) = 0;
  // After the line-impedance stage, or below the heading after the input
  // tests or the width search.
  virtual void noMatch(DesignOutcome cause) = 0;
  virtual void result(const DesignQuantities& quantities, const DesignTrace& trace) = 0;
  // A check point stopped the request wherever it had got to. The dialogue
  // throws the stop on to end its run; other front ends go on with the next
  // request.
  virtual void fault(const ProgramStop& stop) = 0;

 protected:
  ~StageObserver() = default;
};

// Runs one request from its typed values, storing them into request and the
// design into quantities, which keep whatever earlier requests left there
// until a stage overwrites it.
void runRequestStages(const Extended (&typed)[typedValueCount], DesignRequest& request,
                      DesignQuantities& quantities, StageObserver& observer);

}  // namespace msmatch
