#pragma once
// One request line served without printing: the values it stored and how it
// ended, as plain data for a front end to render. Each outcome holds only
// its own figures, so that no front end can read a design's figures off a
// line that was rejected.
#include <optional>
#include <variant>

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

// A designed section: the network it is for, its stored quantities, the
// passes of the width search, the effective permittivity of the
// guide-wavelength stage, the check of the reported section and its
// assessment on the board, none where the service was asked to leave the
// board out.
struct Designed {
  NetworkKind network = NetworkKind::input;
  DesignQuantities quantities;
  int searchPasses = 0;
  Extended effectivePermittivity = 0;
  MatchCheck check{};
  std::optional<BoardAssessment> board;
  ServedNetworks networks;  // the section, as a network of one element
};

// No section matches: the cause, the quantities stored before the road
// ended (its reason's figures), and the single-stub network that matches
// the pair instead, laid out on the request's board.
struct NoMatch {
  DesignOutcome cause = DesignOutcome::equalResistances;
  DesignQuantities quantities;
  StubAssessment stub;
  ServedNetworks networks;  // the single stub's solutions, the recommended one among them
};

struct Rejected {
  Rejection reason = Rejection::networkTypeOutOfRange;
};

// A numeric fault ended the line: its code and location.
struct Faulted {
  ProgramStop stop{FaultCode::none, 0};
};

// A blank or comment line, which holds no request and is not designed.
struct Skipped {};

// In the order the front ends count them.
using ServedOutcome = std::variant<Designed, NoMatch, Rejected, Faulted, Skipped>;

// The lambdas of a visit of the outcome, one for each kind, so that a kind
// added to the outcome fails to build where a front end does not render it.
template <typename... Renderers>
struct EachOutcome : Renderers... {
  using Renderers::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <typename... Renderers>
EachOutcome(Renderers...) -> EachOutcome<Renderers...>;

struct ServedRequest {
  long long lineNumber = 0;  // from 1, in the order the lines came
  // The line as typed and what the field reader made of it.
  LineReading reading;
  // The nine stored values. A typed value beyond the Real range cannot be
  // stored: its field is a not-a-number (and the outcome the overflow fault).
  DesignRequest request;
  ServedOutcome outcome = Skipped{};

  // The outcome's figures where it is of that kind, else none.
  const Designed* designed() const { return std::get_if<Designed>(&outcome); }
  const NoMatch* noMatch() const { return std::get_if<NoMatch>(&outcome); }
  const Rejected* rejected() const { return std::get_if<Rejected>(&outcome); }
  const Faulted* faulted() const { return std::get_if<Faulted>(&outcome); }
  bool skipped() const { return std::holds_alternative<Skipped>(outcome); }
  // A design's or a no match's networks; none for the other outcomes.
  const ServedNetworks* networks() const {
    if (const Designed* d = designed()) return &d->networks;
    if (const NoMatch* n = noMatch()) return &n->networks;
    return nullptr;
  }
};

}  // namespace msmatch
