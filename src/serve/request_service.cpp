#include "serve/request_service.h"

#include <limits>

#include "assessment/design_assessment.h"
#include "assessment/stub_assessment.h"
#include "network/network.h"
#include "serve/network_kinds.h"
#include "serve/served_networks.h"
#include "synthesis/request_stages.h"

namespace msmatch {
namespace {

// Every field a not-a-number until it is stored: one that stays so was
// beyond the Real range.
DesignRequest unstoredRequest() {
  constexpr Real unstored = std::numeric_limits<Real>::quiet_NaN();
  return {unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored};
}

void recordNoMatch(ServedRequest& s, DesignOutcome cause, const ServiceOptions& options) {
  s.outcome = ServedOutcome::noMatch;
  s.noMatchCause = cause;
  s.stub = assessStub(s.request, options.stubImpedanceOhms, options.networks.stubs);
  s.networks = networksFor(s, options.networks, options.stubImpedanceOhms);
}

// The quantities are the caller's: the served request keeps its own copy
// where the service made them.
void recordDesign(ServedRequest& s, const DesignQuantities& quantities, const DesignTrace& trace,
                  const ServiceOptions& options) {
  s.outcome = ServedOutcome::design;
  s.searchPasses = trace.search.passes;
  s.effectivePermittivity = trace.guide.effectivePermittivity;
  s.quantities = quantities;
  const DesignedSection section = designedSectionOf(s.request, quantities);
  s.check = checkDesignedSection(section);
  if (options.assessOnBoard) {
    s.board = assessDesign(s.request, quantities, s.effectivePermittivity);
    s.boardAssessed = true;
  }
  s.networks = networksFor(s, options.networks, options.stubImpedanceOhms);
}

// Records each boundary of the road into the served request: the outcome
// with its cause, the network of the heading, and for a design what the
// search and the guide wavelength went through and the check of its section;
// for a no match the single-stub network instead.
class ServedRecord final : public StageObserver {
 public:
  ServedRecord(ServedRequest& served, const ServiceOptions& options)
      : s_(served), options_(options) {}

  void rejected(Rejection reason) override {
    s_.outcome = ServedOutcome::rejected;
    s_.rejection = reason;
  }
  void echoOpened() override {}
  void echoed(const DesignRequest&) override {}
  void heading(NetworkKind network) override { s_.network = network; }
  void noMatch(DesignOutcome cause) override { recordNoMatch(s_, cause, options_); }
  void result(const DesignQuantities& quantities, const DesignTrace& trace) override {
    recordDesign(s_, quantities, trace, options_);
  }
  // The fault ends only this line: the next starts clean.
  void fault(const ProgramStop& stop) override {
    s_.outcome = ServedOutcome::fault;
    s_.fault = stop;
    clearPendingFault();
  }

 private:
  ServedRequest& s_;
  const ServiceOptions& options_;
};

}  // namespace

ServedNetworks networksOfDesign(const DesignRequest& request, const DesignQuantities& quantities,
                                const DesignTrace& trace, const ServiceOptions& options) {
  ServedRequest served;
  served.request = request;
  recordDesign(served, quantities, trace, options);
  return served.networks;
}

ServedNetworks networksOfNoMatch(const DesignRequest& request, DesignOutcome cause,
                                 const ServiceOptions& options) {
  ServedRequest served;
  served.request = request;
  recordNoMatch(served, cause, options);
  return served.networks;
}

void serveTypedValues(const Extended (&typed)[typedValueCount], ServedRequest& served,
                      const ServiceOptions& options) {
  const long long lineNumber = served.lineNumber;
  served = ServedRequest{};
  served.lineNumber = lineNumber;
  served.request = unstoredRequest();
  clearPendingFault();
  ServedRecord record(served, options);
  runRequestStages(typed, served.request, served.quantities, record);
}

// A line that holds no request: nothing stored, nothing designed.
void serveSkippedLine(ServedRequest& served) {
  const long long lineNumber = served.lineNumber;
  served = ServedRequest{};
  served.lineNumber = lineNumber;
  served.outcome = ServedOutcome::skipped;
}

RequestService::RequestService(ByteSource& bytes, ServiceOptions options)
    : options_(options), echo_(dropped_), keys_(bytes), input_(echo_, keys_) {
  input_.listenForReading(&reading_);
}

bool RequestService::serveNext(ServedRequest& served) {
  // No prompt and no line end: the line's echo goes nowhere.
  constexpr PromptOptions unseenLine{.promptText = "", .showQuestionMark = false, .endLine = false};
  reading_.start();
  if (!input_.readInputLine(unseenLine)) return false;
  Extended typed[typedValueCount];
  for (Extended& value : typed) value = input_.nextNumberField();
  served.lineNumber = ++linesRead_;
  const LineReading& reading = reading_.finish(input_.line());
  if (reading.holdsNoRequest()) {
    serveSkippedLine(served);
  } else {
    serveTypedValues(typed, served, options_);
  }
  served.reading = reading;
  return true;
}

}  // namespace msmatch
