#include "numeric/fault.h"

#include "console/console_output.h"
#include "numeric/number_model.h"

namespace msmatch {
namespace {

FaultCode firstFault = FaultCode::none;

// "Error 11  at pgm-ctr: 1017 ": each number as the console prints a whole
// number, one blank for its sign and one after it. No line end follows.
[[noreturn]] void reportAndStop(FaultCode code, FaultLocation location) {
  ConsoleOutput& out = console();
  out.printEndOfLine();
  out.printString("Error");
  out.printNumber(static_cast<Real>(static_cast<int>(code)));
  out.printString(" at pgm-ctr:");
  out.printNumber(static_cast<Real>(location));
  out.flush();
  throw ProgramStop{code, location};
}

}  // namespace

void recordFault(FaultCode code) {
  if (firstFault == FaultCode::none) firstFault = code;
  establishArithmeticSettings();
}

FaultCode pendingFault() { return firstFault; }

void clearPendingFault() { firstFault = FaultCode::none; }

void checkPoint(FaultLocation location) {
  if (firstFault != FaultCode::none) reportAndStop(firstFault, location);
}

void stopAtOnce(FaultLocation location) {
  if (firstFault == FaultCode::none) firstFault = FaultCode::invalidOperation;
  reportAndStop(firstFault, location);
}

}  // namespace msmatch
