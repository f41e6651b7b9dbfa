#include "dialogue/fault_report.h"

#include "numeric/number_model.h"

namespace msmatch {

void printFaultReport(ConsoleOutput& out, const ProgramStop& stop) {
  out.printEndOfLine();
  out.printString("Error");
  out.printNumber(static_cast<Real>(static_cast<int>(stop.code)));
  out.printString(" at pgm-ctr:");
  out.printNumber(static_cast<Real>(stop.location));
  out.flush();
}

}  // namespace msmatch
