#include "dialogue/request_loop.h"

#include <string_view>

#include "assessment/design_assessment.h"
#include "assessment/stub_assessment.h"
#include "assessment/unit_mistakes.h"
#include "console/line_input.h"
#include "dialogue/board_report.h"
#include "dialogue/data_echo.h"
#include "dialogue/fault_report.h"
#include "dialogue/reading_warnings.h"
#include "dialogue/result_report.h"
#include "network/network_check.h"
#include "numeric/fault.h"
#include "serve/request_service.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/request_stages.h"

namespace msmatch {
namespace {

constexpr std::string_view bannerLine = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT";
constexpr std::string_view dataPrompt = "ENTER DATA";
constexpr std::string_view rejectionLine = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.";

// False when the keys have ended on an empty line.
bool readRequest(LineInput& input, Extended (&typed)[typedValueCount]) {
  // Given to the line editor, which shows it again after a stop; it starts
  // at column 1, where the fit rule of a printed string never acts. "? "
  // right after it, and the output on the next line once Enter ends the line.
  constexpr PromptOptions dataLine{
      .promptText = dataPrompt, .showQuestionMark = true, .endLine = true};
  if (!input.readInputLine(dataLine)) return false;
  for (Extended& value : typed) value = input.nextNumberField();
  return true;
}

// The screen of the dialogue: each boundary of a request's road printed as it
// is reached, so that a fault leaves on the screen exactly what came before it.
class DialogueScreen final : public StageObserver {
 public:
  DialogueScreen(ConsoleOutput& out, const DesignRequest& request, DialogueOptions options)
      : out_(out), request_(request), options_(options) {}

  // The same line for either reason.
  void rejected(Rejection) override {
    out_.printString(rejectionLine);
    out_.printEndOfLine();
  }
  void echoOpened() override { printEchoOpening(out_); }
  void echoed(const DesignRequest& request) override { printEchoValues(out_, request); }
  void heading(NetworkKind network) override { printHeadingBlock(out_, network); }
  // Every cause in the same report, below the echo or below the heading.
  void noMatch(DesignOutcome cause) override {
    if (!options_.boardLines) return printNoMatchReport(out_);
    printNoMatchLines(out_);
    if (options_.networks.asBefore()) {
      // The lines show no band: none is sought.
      printStubLines(out_, assessStub(request_, options_.stubImpedanceOhms,
                                      {.sought = network::BandSought::no}));
    } else {
      printNetworksLines(out_, networksOfNoMatch(request_, cause, serviceOptions()));
    }
    printWarningLines(out_, unitMistakes(request_));
    printClosingEmptyLines(out_);
  }
  void result(const DesignQuantities& quantities, const DesignTrace& trace) override {
    if (!options_.boardLines) return printResultBlock(out_, quantities);
    printResultLines(out_, quantities);
    if (options_.networks.asBefore()) {
      printBoardLines(out_, assessDesign(request_, quantities, trace.guide.effectivePermittivity,
                                         network::BandSought::no));
    } else {
      printNetworksLines(out_, networksOfDesign(request_, quantities, trace, serviceOptions()));
    }
    printClosingEmptyLines(out_);
  }
  // The report is the dialogue's last output; the stop goes on to end the run.
  void fault(const ProgramStop& stop) override {
    printFaultReport(out_, stop);
    throw stop;
  }

 private:
  ServiceOptions serviceOptions() const {
    return {.stubImpedanceOhms = options_.stubImpedanceOhms, .networks = options_.networks};
  }

  ConsoleOutput& out_;
  const DesignRequest& request_;  // as stored for the request in hand
  DialogueOptions options_;
};

}  // namespace

void runDialogue(ConsoleOutput& out, KeySource& keys, DialogueOptions options) {
  // The whole run's state: one request, one set of design quantities, one
  // line buffer, all zero at start and overwritten in place.
  DesignRequest request;
  DesignQuantities quantities;
  LineInput input(out, keys);
  DialogueScreen screen(out, request, options);
  Extended typed[typedValueCount];
  // With the board's lines, what the reader made of a line is said before
  // its answer; the plain dialogue hears nothing.
  ReadingWarnings reading;
  if (options.boardLines) input.listenForReading(&reading);

  out.printString(bannerLine);
  out.printEndOfLine();
  for (reading.start(); readRequest(input, typed); reading.start()) {
    if (options.boardLines) reading.print(out);
    runRequestStages(typed, request, quantities, screen);
  }
  // The keys have ended: close the open prompt line.
  out.printEndOfLine();
}

}  // namespace msmatch
