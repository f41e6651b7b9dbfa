#pragma once
// What msmatch --board adds to the dialogue below each result's width line:
// the board width and length that the board model needs, and a warning line
// for each warning of the assessment, in the dialogue's own print items.
#include "assessment/board_assessment.h"
#include "console/console_output.h"

namespace msmatch {

// The board's length and width lines (none without a board design), then one
// line for each warning.
void printBoardLines(ConsoleOutput& out, const BoardAssessment& assessment);

}  // namespace msmatch
