#include "search_comparison.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>

#include "numeric/fault.h"
#include "synthesis/design_quantities.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"

namespace msmatch::sweep {
namespace {

const char* outcomeName(DesignOutcome outcome) {
  switch (outcome) {
    case DesignOutcome::matched: return "matched";
    case DesignOutcome::equalResistances: return "equal resistances";
    case DesignOutcome::noRealLineImpedance: return "no real line impedance";
    case DesignOutcome::zeroFrequency: return "zero frequency";
    case DesignOutcome::dielectricNotPositive: return "dielectric constant not positive";
    case DesignOutcome::substrateNotPositive: return "substrate not positive";
    case DesignOutcome::conductorNotPositive: return "conductor not positive";
    case DesignOutcome::noStripNarrowEnough: return "no strip narrow enough";
    case DesignOutcome::noStripWideEnough: return "no strip wide enough";
    case DesignOutcome::negativeWidth: return "width below zero";
  }
  return "?";
}

std::string stopName(const ProgramStop& stop) {
  char text[40];
  std::snprintf(text, sizeof text, "Error %d at %d", static_cast<int>(stop.code), stop.location);
  return text;
}

// How one way of searching ended the design.
struct Ending {
  DesignOutcome outcome = DesignOutcome::matched;
  std::optional<ProgramStop> stop;

  std::string name() const { return stop ? stopName(*stop) : outcomeName(outcome); }
  bool operator==(const Ending& other) const {
    if (stop.has_value() != other.stop.has_value()) return false;
    if (stop) return stop->code == other.stop->code && stop->location == other.stop->location;
    return outcome == other.outcome;
  }
};

using Search = DesignOutcome (*)(const DesignRequest&, DesignQuantities&, SearchTrace*);

Ending searchAndLength(Search search, const DesignRequest& r, DesignQuantities& q,
                       SearchTrace& trace) {
  Ending ending;
  try {
    ending.outcome = search(r, q, &trace);
    if (ending.outcome == DesignOutcome::matched) guideWavelengthStage(r, q);
  } catch (const ProgramStop& stop) {
    ending.stop = stop;
  }
  clearPendingFault();
  return ending;
}

// Every stored quantity, in order, with its name.
struct NamedQuantity {
  const char* name;
  Real DesignQuantities::*field;
};

constexpr NamedQuantity quantities[] = {
    {"lineImpedanceSquared", &DesignQuantities::lineImpedanceSquared},
    {"lineImpedance", &DesignQuantities::lineImpedance},
    {"tanNumerator", &DesignQuantities::tanNumerator},
    {"tanDenominator", &DesignQuantities::tanDenominator},
    {"tanMagnitude", &DesignQuantities::tanMagnitude},
    {"principalAngle", &DesignQuantities::principalAngle},
    {"electricalAngle", &DesignQuantities::electricalAngle},
    {"signedFraction", &DesignQuantities::signedFraction},
    {"wavelengthFraction", &DesignQuantities::wavelengthFraction},
    {"freeSpaceWavelength", &DesignQuantities::freeSpaceWavelength},
    {"uncorrectedLength", &DesignQuantities::uncorrectedLength},
    {"searchStage", &DesignQuantities::searchStage},
    {"thicknessCorrection", &DesignQuantities::thicknessCorrection},
    {"stripWidth", &DesignQuantities::stripWidth},
    {"effectiveWidth", &DesignQuantities::effectiveWidth},
    {"scaledHeight", &DesignQuantities::scaledHeight},
    {"stripImpedance", &DesignQuantities::stripImpedance},
    {"impedanceError", &DesignQuantities::impedanceError},
    {"widthRatio", &DesignQuantities::widthRatio},
    {"guideFactor", &DesignQuantities::guideFactor},
    {"lineLength", &DesignQuantities::lineLength},
};
static_assert(sizeof(DesignQuantities) == std::size(quantities) * sizeof(Real),
              "every stored quantity is compared");

std::string bitsOf(Real value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[48];
  std::snprintf(text, sizeof text, "%.9g (0x%08x)", static_cast<double>(value), bits);
  return text;
}

// The first difference, or nothing.
std::string differenceOf(const DesignQuantities& walk, const DesignQuantities& fast) {
  for (const NamedQuantity& quantity : quantities) {
    const Real a = walk.*quantity.field, b = fast.*quantity.field;
    if (std::memcmp(&a, &b, sizeof a) != 0) {
      return std::string(quantity.name) + ": walk " + bitsOf(a) + ", fast " + bitsOf(b);
    }
  }
  return {};
}

std::string traceDifference(const SearchTrace& walk, const SearchTrace& fast) {
  if (walk.passes != fast.passes) {
    return "passes: walk " + std::to_string(walk.passes) + ", fast " + std::to_string(fast.passes);
  }
  for (int stage = 0; stage < 4; ++stage) {
    const Real a = walk.widthAfterStepBack[stage], b = fast.widthAfterStepBack[stage];
    if (std::memcmp(&a, &b, sizeof a) != 0) {
      return "width after the step back of stage " + std::to_string(stage) + ": walk " + bitsOf(a) +
             ", fast " + bitsOf(b);
    }
  }
  return {};
}

// Quantities that no stage of this request may leave as they were: the
// comparison starts from values that belong to no request, the same for both.
DesignQuantities earlierRequestsQuantities() {
  DesignQuantities q;
  Real value = 1000;
  for (const NamedQuantity& quantity : quantities) q.*quantity.field = value++;
  return q;
}

}  // namespace

namespace {

// The line-section stages; the ending when the request ends there.
std::optional<std::string> beforeTheSearch(const DesignRequest& r, DesignQuantities& q) {
  clearPendingFault();
  try {
    if (const DesignOutcome line = lineImpedanceStage(r, q); line != DesignOutcome::matched) {
      return std::string("before the search: ") + outcomeName(line);
    }
    electricalLengthStage(r, q);
  } catch (const ProgramStop& stop) {
    clearPendingFault();
    return "before the search: " + stopName(stop);
  }
  return std::nullopt;
}

}  // namespace

SearchComparison compareSearches(const DesignRequest& r, int walkBudget) {
  SearchComparison c;
  DesignQuantities q = earlierRequestsQuantities();
  if (const auto ended = beforeTheSearch(r, q)) {
    c.ending = *ended;
    return c;
  }
  c.searched = true;
  DesignQuantities walked = q, skipped = q;
  c.walk.walkBudget = walkBudget;
  const Ending walk = searchAndLength(widthSearchWalk, r, walked, c.walk);
  const Ending fast = searchAndLength(widthSearchStage, r, skipped, c.fast);
  c.walkOverBudget = c.walk.walkOverBudget;
  c.ending = c.walkOverBudget ? fast.name() : walk.name();
  if (c.fast.measurements > measurementsPerRequest) {
    c.difference = std::to_string(c.fast.measurements) + " measurements, beyond the bound of " +
                   std::to_string(measurementsPerRequest);
  } else if (c.walkOverBudget) {
    c.difference.clear();
  } else if (!(walk == fast)) {
    c.difference = "ending: walk " + walk.name() + ", fast " + fast.name();
  } else {
    c.difference = differenceOf(walked, skipped);
    if (c.difference.empty()) c.difference = traceDifference(c.walk, c.fast);
  }
  c.agrees = c.difference.empty();
  return c;
}

std::string designEnding(const DesignRequest& r) {
  DesignQuantities q = earlierRequestsQuantities();
  if (const auto ended = beforeTheSearch(r, q)) return *ended;
  SearchTrace trace;
  return searchAndLength(widthSearchStage, r, q, trace).name();
}

}  // namespace msmatch::sweep
