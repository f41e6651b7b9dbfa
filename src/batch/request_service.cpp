#include "batch/request_service.h"

#include <limits>

#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

// Every field a not-a-number until it is stored: one that stays so was
// beyond the Real range.
DesignRequest unstoredRequest() {
  constexpr Real unstored = std::numeric_limits<Real>::quiet_NaN();
  return {unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored};
}

MatchCheck checkOf(const DesignRequest& r, const DesignQuantities& q) {
  return checkDesignedSection({{r.zaReal, r.zaImag},
                               {r.zbReal, r.zbImag},
                               r.freqGhz,
                               {r.dielectricConstant, r.substrateThickness, r.conductorThickness},
                               q.stripWidth,
                               q.lineLength});
}

// The dialogue's order of stages, with nothing printed: the range test, the
// source test of an input network, the line impedance, the heading's network
// kind, the electrical length, the width search and the guide wavelength.
void design(ServedRequest& s) {
  if (!networkTypeInRange(s.request)) {
    s.outcome = ServedOutcome::rejected;
    s.rejection = Rejection::networkTypeOutOfRange;
    return;
  }
  if (refusedForReactiveSource(s.request)) {
    s.outcome = ServedOutcome::rejected;
    s.rejection = Rejection::reactiveSource;
    return;
  }
  DesignOutcome outcome = lineImpedanceStage(s.request, s.quantities);
  if (outcome == DesignOutcome::matched) {
    s.network = networkKindOf(s.request);
    electricalLengthStage(s.request, s.quantities);
    SearchTrace search;
    outcome = widthSearchStage(s.request, s.quantities, &search);
    s.searchPasses = search.passes;
  }
  if (outcome != DesignOutcome::matched) {
    s.outcome = ServedOutcome::noMatch;
    s.noMatchCause = outcome;
    return;
  }
  GuideTrace guide;
  guideWavelengthStage(s.request, s.quantities, &guide);
  s.effectivePermittivity = guide.effectivePermittivity;
  s.outcome = ServedOutcome::design;
  s.check = checkOf(s.request, s.quantities);
}

}  // namespace

void serveTypedValues(const Extended (&typed)[typedValueCount], ServedRequest& served) {
  const long long lineNumber = served.lineNumber;
  served = ServedRequest{};
  served.lineNumber = lineNumber;
  served.request = unstoredRequest();
  clearPendingFault();
  try {
    storeTypedValues(typed, served.request);
    design(served);
  } catch (const ProgramStop& stop) {
    served.outcome = ServedOutcome::fault;
    served.fault = stop;
    clearPendingFault();
  }
}

RequestService::RequestService(ByteSource& bytes)
    : echo_(dropped_), keys_(bytes), input_(echo_, keys_) {}

bool RequestService::serveNext(ServedRequest& served) {
  // No prompt and no line end: the line's echo goes nowhere.
  constexpr PromptOptions unseenLine{.promptText = "", .showQuestionMark = false, .endLine = false};
  if (!input_.readInputLine(unseenLine)) return false;
  Extended typed[typedValueCount];
  for (Extended& value : typed) value = input_.nextNumberField();
  served.lineNumber = ++linesRead_;
  serveTypedValues(typed, served);
  return true;
}

}  // namespace msmatch
