#include "dialogue/request_loop.h"

#include <string_view>

#include "console/line_input.h"
#include "dialogue/data_echo.h"
#include "dialogue/fault_report.h"
#include "dialogue/result_report.h"
#include "numeric/fault.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/request_entry.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

constexpr std::string_view bannerLine = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT";
constexpr std::string_view dataPrompt = "ENTER DATA";
constexpr std::string_view rejectionLine = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.";

// False when the keys have ended on an empty line.
bool readRequest(ConsoleOutput& out, LineInput& input, DesignRequest& request) {
  out.printString(dataPrompt);
  // "? " right after it, and the output on the next line once Enter ends the line.
  constexpr PromptOptions dataLine{.promptText = "", .showQuestionMark = true, .endLine = true};
  if (!input.readInputLine(dataLine)) return false;
  Extended typed[typedValueCount];
  for (Extended& value : typed) value = input.nextNumberField();
  storeTypedValues(typed, request);
  return true;
}

void printRejection(ConsoleOutput& out) {
  out.printString(rejectionLine);
  out.printEndOfLine();
}

// One request from its range test to its last line; the stages run in a
// fixed order, each failed test ending the request with its message.
void serveRequest(ConsoleOutput& out, const DesignRequest& request, DesignQuantities& quantities) {
  if (!networkTypeInRange(request)) {
    printRejection(out);
    return;
  }
  if (echoRequest(out, request) == EchoOutcome::refused) {
    printRejection(out);
    return;
  }
  if (lineImpedanceStage(request, quantities) != DesignOutcome::matched) {
    printNoMatchReport(out);
    return;
  }
  printHeadingBlock(out, request);
  electricalLengthStage(request, quantities);
  if (widthSearchStage(request, quantities) != DesignOutcome::matched) {
    printNoMatchReport(out);  // below the heading
    return;
  }
  guideWavelengthStage(request, quantities);
  printResultBlock(out, quantities);
}

}  // namespace

void runDialogue(ConsoleOutput& out, KeySource& keys) {
  // The whole run's state: one request, one set of design quantities, one
  // line buffer, all zero at start and overwritten in place.
  DesignRequest request;
  DesignQuantities quantities;
  LineInput input(out, keys);

  out.printString(bannerLine);
  out.printEndOfLine();
  try {
    while (readRequest(out, input, request)) {
      serveRequest(out, request, quantities);
    }
  } catch (const ProgramStop& stop) {
    // The fault report is the dialogue's last output; the stop goes on to
    // end the run.
    printFaultReport(out, stop);
    throw;
  }
  // The keys have ended: close the open prompt line.
  out.printEndOfLine();
}

}  // namespace msmatch
