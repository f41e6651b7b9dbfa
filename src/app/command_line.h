#pragma once
// The command line: --help (-h) and --version (-V) answer at once, the option
// of a front end chooses it (one front end at most, or a stage with the one
// whose form it takes), every other argument
// that does not start with '-' names an input file ("-" standard input; all
// after "--"), --stub-impedance OHMS sets the single-stub network's impedance
// for a front end that shows it, everything else is refused. Without arguments the program runs
// the front end without an option and nothing here writes anything.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/front_ends.h"

namespace msmatch {

// What the command line asks for, before anything is written.
struct CommandLineReply {
  int exitStatus;
  std::string standardOutput;
  std::string standardError;
};

// A reply to write before the program ends at once, or else the front end
// to run: a row of the table the command line was read against.
struct CommandLineChoice {
  std::optional<CommandLineReply> reply;
  const FrontEnd* frontEnd = nullptr;
  // For the front end to run, as the options set them.
  FrontEndSettings settings;
  // Read in turn as the front end's standard input; none: standard input.
  std::vector<std::string> inputFiles;
};

// Reads the arguments against the front ends, the first of which is the one
// without an option (as frontEnds() gives them).
CommandLineChoice answerCommandLine(std::span<const FrontEnd> frontEnds, int argc,
                                    const char* const* argv);

// Writes the reply to standard output and standard error; gives the exit
// status with which the program ends.
int writeReply(const CommandLineReply& reply);

}  // namespace msmatch
