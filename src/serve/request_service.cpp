#include "serve/request_service.h"

#include <algorithm>

#include <limits>
#include <variant>

#include "assessment/design_assessment.h"
#include "assessment/stub_assessment.h"
#include "network/network.h"
#include "serve/network_kinds.h"
#include "serve/served_networks.h"
#include "synthesis/network_kind.h"
#include "synthesis/request_stages.h"

namespace msmatch {
namespace {

// Every field a not-a-number until it is stored: one that stays so was
// beyond the Real range.
DesignRequest unstoredRequest() {
  constexpr Real unstored = std::numeric_limits<Real>::quiet_NaN();
  return {unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored, unstored};
}

// The quantities are those the road had stored when it named the cause.
void recordNoMatch(ServedRequest& s, DesignOutcome cause, const DesignQuantities& quantities,
                   const ServiceOptions& options) {
  NoMatch& n = s.outcome.emplace<NoMatch>();
  n.cause = cause;
  n.quantities = quantities;
  if (options.parts == ServedParts::boardDesign) return;
  n.stub = assessStub(s.request, options.stubImpedanceOhms,
                      {.choice = options.networks.stubs, .etching = options.etching});
  n.networks = networksFor(s, options.networks, options.stubImpedanceOhms);
}

// The quantities are the caller's: the served request keeps its own copy
// where the service made them.
void recordDesign(ServedRequest& s, NetworkKind network, const DesignQuantities& quantities,
                  const DesignTrace& trace, const ServiceOptions& options) {
  Designed& d = s.outcome.emplace<Designed>();
  d.network = network;
  d.quantities = quantities;
  d.searchPasses = trace.search.passes;
  d.effectivePermittivity = trace.guide.effectivePermittivity;
  const DesignedSection section = designedSectionOf(s.request, quantities);
  d.check = checkDesignedSection(section);
  if (options.parts == ServedParts::boardDesign) {
    // The board design and its warnings; its checks stop at the design
    // frequency.
    if (options.assessOnBoard) {
      d.board =
          assessDesign(s.request, quantities, d.effectivePermittivity, network::BandSought::no);
    }
    return;
  }
  if (options.assessOnBoard) {
    d.board = assessDesign(s.request, quantities, d.effectivePermittivity);
  }
  d.networks = networksFor(s, options.networks, options.stubImpedanceOhms);
}

// Records each boundary of the road into the served request: the outcome
// with its figures, and the network of the heading for a design. A no match
// keeps the quantities the road had stored when it named its cause.
class ServedRecord final : public StageObserver {
 public:
  ServedRecord(ServedRequest& served, const DesignQuantities& quantities,
               const ServiceOptions& options)
      : s_(served), quantities_(quantities), options_(options) {}

  void rejected(Rejection reason) override { s_.outcome = Rejected{reason}; }
  void echoOpened() override {}
  void echoed(const DesignRequest&) override {}
  void heading(NetworkKind network) override { network_ = network; }
  void noMatch(DesignOutcome cause) override { recordNoMatch(s_, cause, quantities_, options_); }
  void result(const DesignQuantities& quantities, const DesignTrace& trace) override {
    recordDesign(s_, network_, quantities, trace, options_);
  }
  // The fault ends only this line: the next starts clean.
  void fault(const ProgramStop& stop) override {
    s_.outcome = Faulted{stop};
    clearPendingFault();
  }

 private:
  ServedRequest& s_;
  const DesignQuantities& quantities_;
  const ServiceOptions& options_;
  NetworkKind network_ = NetworkKind::input;
};

}  // namespace

ServedNetworks networksOfDesign(const DesignRequest& request, const DesignQuantities& quantities,
                                const DesignTrace& trace, const ServiceOptions& options) {
  ServedRequest served;
  served.request = request;
  recordDesign(served, networkKindOf(request), quantities, trace, options);
  return std::get<Designed>(served.outcome).networks;
}

ServedNetworks networksOfNoMatch(const DesignRequest& request, DesignOutcome cause,
                                 const ServiceOptions& options) {
  ServedRequest served;
  served.request = request;
  recordNoMatch(served, cause, DesignQuantities{}, options);
  return std::get<NoMatch>(served.outcome).networks;
}

void serveTypedValues(const Extended (&typed)[typedValueCount], ServedRequest& served,
                      const ServiceOptions& options) {
  const long long lineNumber = served.lineNumber;
  served = ServedRequest{};
  served.lineNumber = lineNumber;
  served.request = unstoredRequest();
  clearPendingFault();
  DesignQuantities quantities;
  ServedRecord record(served, quantities, options);
  if (options.thicknessUnit == LengthUnit::inch) {
    runRequestStages(typed, served.request, quantities, record);
    return;
  }
  // Fields 8 and 9 in inches, as the road stores them.
  Extended inInches[typedValueCount];
  std::copy(typed, typed + typedValueCount, inInches);
  const auto perInch = static_cast<Extended>(unitsPerInch(options.thicknessUnit));
  inInches[7] /= perInch;
  inInches[8] /= perInch;
  runRequestStages(inInches, served.request, quantities, record);
}

// A line that holds no request: nothing stored, nothing designed.
void serveSkippedLine(ServedRequest& served) {
  const long long lineNumber = served.lineNumber;
  served = ServedRequest{};
  served.lineNumber = lineNumber;
  served.outcome = Skipped{};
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
