#pragma once
// What msmatch --board adds to the dialogue below each result's width line:
// the board width and length that the board model needs, and a warning line
// for each warning of the assessment; below each no match, the single-stub
// network that matches instead. In the dialogue's own print items.
#include "assessment/board_assessment.h"
#include "assessment/stub_assessment.h"
#include "console/console_output.h"

namespace msmatch {

// The board's length and width lines (none without a board design), then one
// line for each warning.
void printBoardLines(ConsoleOutput& out, const BoardAssessment& assessment);

// Below a no match: the recommended single-stub network, its line and stub
// impedance, the strips' lengths and widths on the board and the network's
// return loss there; without strips, the lengths in wavelengths and a
// warning that says why; without a network, why there is none.
void printStubLines(ConsoleOutput& out, const StubAssessment& stub);

}  // namespace msmatch
