#pragma once
// The dialogue: the banner once, then one request after another.
#include "console/console_output.h"
#include "console/key_source.h"

namespace msmatch {

struct DialogueOptions {
  // Below each result's width line, the board width and length and the
  // warnings of the board assessment (msmatch --board).
  bool boardLines = false;
};

// Returns when the keys end on an empty line; a numeric fault ends it with
// ProgramStop instead, after the fault report is written.
void runDialogue(ConsoleOutput& out, KeySource& keys, DialogueOptions options = {});

}  // namespace msmatch
