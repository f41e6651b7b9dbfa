#pragma once
// The dialogue: the banner once, then one request after another.
#include "console/console_output.h"
#include "console/key_source.h"

namespace msmatch {

// Returns when the keys end on an empty line; a numeric fault ends it with
// ProgramStop instead, after the fault report is written.
void runDialogue(ConsoleOutput& out, KeySource& keys);

}  // namespace msmatch
