#pragma once
// The single-stub network of a request that no single section matches, as
// the program stores the request: the one place that turns its stored values
// into the stub's plain numbers, for the request service and the dialogue's
// --board. The network is designed between the request's Za and Zb and every
// solution laid out and checked on the request's board at its frequency.
#include <optional>
#include <vector>

#include "assessment/board_warnings.h"
#include "stub/single_stub.h"
#include "stub/stub_choice.h"
#include "stub/stub_on_board.h"
#include "synthesis/design_request.h"

namespace msmatch {

struct StubAssessment {
  stub::SingleStubDesign design;
  // One for each solution of the design, in its order.
  std::vector<stub::StubOnBoard> solutionsOnBoard;
  // The board warnings of each solution's strips, as a section's strip gets
  // them, and of its board and frequency; in the same order.
  std::vector<BoardWarnings> warnings;
};

// impedanceOhms: the line and stub impedance the user set; none for 50 ohm,
// or the default rule's line impedance where 50 ohm does not reach.
struct StubAssessmentOptions {
  // The stubs kept (--stub), the recommended among them.
  stub::StubChoice choice = stub::StubChoice::any;
  // Whether the solutions' checks on the board find their bands (the
  // dialogue's --board shows none).
  network::BandSought sought = network::BandSought::yes;
  // With an etching each solution is laid out as etched too.
  std::optional<network::Etching> etching = std::nullopt;
};
StubAssessment assessStub(const DesignRequest& request, std::optional<double> impedanceOhms,
                          const StubAssessmentOptions& options = {});

// A solution laid out whose return loss on the board is below a match's:
// no front end calls it a match.
inline bool belowMatchOnBoard(const stub::StubOnBoard& laid) {
  return laid.check && belowMatchReturnLoss(laid.check->returnLossDb);
}

}  // namespace msmatch
