#pragma once
// The echo of a request under "DATA ENTERED", in the layout of its network
// type. It comes in two parts because the source test of an input network
// stands between them: a refused source leaves only the opening on the screen.
#include "console/console_output.h"
#include "synthesis/design_request.h"

namespace msmatch {

// Two empty lines (the line input has ended the request line), the title and
// one empty line.
void printEchoOpening(ConsoleOutput& out);

// The two impedance lines of the layout and the four data lines.
void printEchoValues(ConsoleOutput& out, const DesignRequest& request);

}  // namespace msmatch
