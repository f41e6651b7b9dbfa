#pragma once
// What the dialogue shows after the echo: the heading that names the network
// kind, the result block of the line section, and the no-match report.
#include "console/console_output.h"
#include "synthesis/design_quantities.h"
#include "synthesis/network_kind.h"

namespace msmatch {

// One empty line, the heading of the network kind, one empty line.
void printHeadingBlock(ConsoleOutput& out, NetworkKind network);

// Impedance, length and width, then three empty lines.
void printResultBlock(ConsoleOutput& out, const DesignQuantities& quantities);

// The two parts of the block, for a front end that shows more lines between
// them.
void printResultLines(ConsoleOutput& out, const DesignQuantities& quantities);
void printClosingEmptyLines(ConsoleOutput& out);

// One empty line, the no-match line, three empty lines.
void printNoMatchReport(ConsoleOutput& out);
// Its first part, for a front end that shows more lines before the empty
// ones.
void printNoMatchLines(ConsoleOutput& out);

}  // namespace msmatch
