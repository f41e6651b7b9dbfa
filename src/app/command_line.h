#pragma once
// The command line: --help and --version answer at once, --json chooses the
// front end for scripts and --html the report page (one of the two at most),
// everything else is refused. Without arguments the program is the dialogue
// and nothing here writes anything.
#include <optional>
#include <string>

namespace msmatch {

// What the command line asks for, before anything is written.
struct CommandLineReply {
  int exitStatus;
  std::string standardOutput;
  std::string standardError;
};

enum class FrontEnd { dialogue, jsonLines, htmlReport };

// A reply to write before the program ends at once, or else the front end
// to run.
struct CommandLineChoice {
  std::optional<CommandLineReply> reply;
  FrontEnd frontEnd = FrontEnd::dialogue;
};

CommandLineChoice answerCommandLine(int argc, const char* const* argv);

// Writes the reply to standard output and standard error; gives the exit
// status with which the program ends.
int writeReply(const CommandLineReply& reply);

}  // namespace msmatch
