#pragma once
// The networks a served request carries, in the one shape every front end
// renders: a design carries its section, a no match the single stub's
// solutions. Each is a cascade of elements (from the Zb end to the Za end)
// with its ideal check, its check on the board or why there is none, and
// its warnings; one of them is recommended.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "assessment/board_assessment.h"
#include "assessment/stub_assessment.h"
#include "network/match_check.h"
#include "network/network.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"

namespace msmatch {

// A figure a kind shows beside its network (the bound of the double stub's
// forbidden region, ...), under its name with its unit for scripts.
struct NetworkFigure {
  std::string_view name;   // for scripts, with its unit: largest_conductance_siemens
  std::string_view label;  // for people: Largest conductance at the first stub
  std::string_view unit;   // after the number for people, with its blank: " S", or ""
  double value;
};

// Figures that go together, under one name (forbidden_region).
struct NetworkFigureGroup {
  std::string_view name;
  std::string_view title;  // for people: Forbidden region
  std::vector<NetworkFigure> figures;
};

// The band a Chebyshev transformer states for its ripple: the ripple holds
// there between the transformer's real ends, and the whole network's
// largest reflection over it (its end lines included) is checked ideal and
// on the board.
struct RippleBand {
  double lowGhz;
  double highGhz;
  double ripple;                                   // the reflection magnitude asked for
  double largestReflection;                        // ideal, over the band
  std::optional<double> largestReflectionOnBoard;  // none without a board check
};

struct ServedNetwork {
  // The ideal elements; each line's and stub's strip set where the board
  // model draws it.
  network::Network network;
  // One for each element: none when it is drawn (or is no strip), else why.
  std::vector<std::optional<std::string_view>> elementBoardReasons;
  std::optional<std::string_view> reason;  // why the kind has no network here
  std::optional<MatchCheck> check;         // ideal; none when there is no network
  std::optional<MatchCheck> boardCheck;
  std::optional<std::string_view> boardReason;  // why there is no board check
  std::vector<std::string_view> warnings;
  // As etched, when the service was asked for it: the elements with the
  // strips to draw, and their check on the etched board.
  std::optional<network::Network> etched = std::nullopt;
  std::optional<MatchCheck> etchedCheck = std::nullopt;
  // None for the section and the single stub.
  std::vector<NetworkFigureGroup> figureGroups = {};
  std::optional<RippleBand> rippleBand = std::nullopt;  // the Chebyshev transformer's
};

struct ServedNetworks {
  std::vector<ServedNetwork> networks;
  std::optional<std::size_t> recommended;
};

// The section a design reports, in plain numbers for its check.
DesignedSection designedSectionOf(const DesignRequest& r, const DesignQuantities& q);

// A design's section: the reported strip's impedance and electrical length
// as its check takes them, drawn as the board design's strip; none when the
// board was left out.
ServedNetworks sectionNetworks(const network::Network& reported, const MatchCheck& check,
                               const std::optional<BoardAssessment>& board);

// A no match's single stub: one network for each solution, the recommended
// solution's recommended; or one without elements and the reason of the
// design when there is none.
ServedNetworks stubNetworks(const StubAssessment& stub);

}  // namespace msmatch
