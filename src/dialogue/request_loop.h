#pragma once
// The dialogue: the banner once, then one request after another.
#include <optional>

#include "console/console_output.h"
#include "console/key_source.h"
#include "serve/network_kinds.h"

namespace msmatch {

struct DialogueOptions {
  // Below each result's width line, the board width and length and the
  // warnings of the board assessment (msmatch --board).
  bool boardLines = false;
  // With the board's lines, below each no match the recommended single-stub
  // network, of this line and stub impedance (none: 50 ohm, or the default
  // rule's).
  std::optional<double> stubImpedanceOhms;
  // With the board's lines, --networks: any list but the default gives
  // every listed kind's networks below each result and each no match.
  NetworkList networks = defaultNetworkList();
};

// Returns when the keys end on an empty line; a numeric fault ends it with
// ProgramStop instead, after the fault report is written.
void runDialogue(ConsoleOutput& out, KeySource& keys, DialogueOptions options = {});

}  // namespace msmatch
