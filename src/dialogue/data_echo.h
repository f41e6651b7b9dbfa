#pragma once
// The echo of an accepted request under "DATA ENTERED", in the layout of its
// network type, and the one test that belongs to it: an input network needs a
// purely resistive source.
#include "console/console_output.h"
#include "synthesis/design_request.h"

namespace msmatch {

enum class EchoOutcome { accepted, refused };

// Refused only for a type 1 request whose zaImag is not zero, after the four
// opening lines and before any value is printed.
EchoOutcome echoRequest(ConsoleOutput& out, const DesignRequest& request);

}  // namespace msmatch
