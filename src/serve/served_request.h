#pragma once
// One request line served without printing: the values it stored and how it
// ended, as plain data for a front end to render.
#include "assessment/board_assessment.h"
#include "assessment/stub_assessment.h"
#include "network/match_check.h"
#include "numeric/fault.h"
#include "numeric/number_model.h"
#include "serve/line_reading.h"
#include "serve/served_networks.h"
#include "synthesis/design_outcome.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/network_kind.h"

namespace msmatch {

// skipped: a blank or comment line, which holds no request and is not designed.
enum class ServedOutcome { design, noMatch, rejected, fault, skipped };

struct ServedRequest {
  long long lineNumber = 0;  // from 1, in the order the lines came
  // The line as typed and what the field reader made of it.
  LineReading reading;
  // The nine stored values. A typed value beyond the Real range cannot be
  // stored: its field is a not-a-number (and the outcome the overflow fault).
  DesignRequest request;
  ServedOutcome outcome = ServedOutcome::rejected;

  Rejection rejection = Rejection::networkTypeOutOfRange;  // rejected
  DesignOutcome noMatchCause = DesignOutcome::matched;     // noMatch: the cause
  ProgramStop fault{FaultCode::none, 0};                   // fault: code and location

  // A design: the network it is for, its stored quantities, the passes of
  // the width search, the effective permittivity of the guide-wavelength
  // stage, the check of the reported section and its assessment on the
  // board.
  NetworkKind network = NetworkKind::input;
  DesignQuantities quantities;
  int searchPasses = 0;
  Extended effectivePermittivity = 0;
  MatchCheck check{};
  BoardAssessment board;
  bool boardAssessed = false;  // unless the service was asked to leave the board out
  // The board design alone, where the front end shows its strip and not
  // its checks (ServedParts::boardDesign); else in board.
  std::optional<board::BoardDesign> boardDesign;

  // No match: the single-stub network that matches the pair instead, laid
  // out on the request's board.
  StubAssessment stub;

  // A design's section, or a no match's single-stub solutions, as networks
  // of elements, the recommended one among them.
  ServedNetworks networks;
};

}  // namespace msmatch
