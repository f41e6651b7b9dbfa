#include "dialogue/request_loop.h"

#include <string_view>

#include "console/line_input.h"
#include "dialogue/data_echo.h"
#include "dialogue/fault_report.h"
#include "dialogue/result_report.h"
#include "numeric/extended_value.h"
#include "numeric/fault.h"
#include "synthesis/design_quantities.h"
#include "synthesis/design_request.h"
#include "synthesis/guide_wavelength.h"
#include "synthesis/line_section.h"
#include "synthesis/width_search.h"

namespace msmatch {
namespace {

constexpr std::string_view bannerLine = "ENTER ALL TRANISTOR IMPEDANCES AS VIEWED FROM CIRCUIT";
constexpr std::string_view dataPrompt = "ENTER DATA";
constexpr std::string_view rejectionLine = "INPUT DATA NOT IN CORRECT FORMAT. RETYPE IT.";

// A typed value beyond the Real range is reported here, after all nine
// values have been stored.
constexpr FaultLocation afterRequestStored = 100;
constexpr FaultLocation afterLowerTypeTest = 110;
constexpr FaultLocation afterUpperTypeTest = 120;

// The fields in the order they are typed.
constexpr Real DesignRequest::*typedFieldOrder[] = {
    &DesignRequest::networkType,
    &DesignRequest::zaReal,
    &DesignRequest::zaImag,
    &DesignRequest::zbReal,
    &DesignRequest::zbImag,
    &DesignRequest::freqGhz,
    &DesignRequest::dielectricConstant,
    &DesignRequest::substrateThickness,
    &DesignRequest::conductorThickness,
};

// False when the keys have ended on an empty line.
bool readRequest(ConsoleOutput& out, LineInput& input, DesignRequest& request) {
  out.printString(dataPrompt);
  if (!input.readInputLine("", true, true)) return false;
  for (Real DesignRequest::*field : typedFieldOrder) {
    roundToReal(Ext::exactly(input.nextNumberField()), request.*field);
  }
  checkPoint(afterRequestStored);
  return true;
}

// Two comparisons, 1 <= type then type <= 3; a non-whole type passes.
bool networkTypeInRange(const DesignRequest& request) {
  const bool atLeastOne = Ext(1) <= Ext(request.networkType);
  checkPoint(afterLowerTypeTest);
  if (!atLeastOne) return false;
  const bool atMostThree = Ext(request.networkType) <= Ext(3);
  checkPoint(afterUpperTypeTest);
  return atMostThree;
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
