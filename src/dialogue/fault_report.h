#pragma once
// The dialogue's last line when a numeric fault stops it.
#include "console/console_output.h"
#include "numeric/fault.h"

namespace msmatch {

// "Error 11  at pgm-ctr: 1017 " after a line end, with no line end after it,
// flushed: each number as the console prints a whole number, one blank for
// its sign and one after it.
void printFaultReport(ConsoleOutput& out, const ProgramStop& stop);

}  // namespace msmatch
