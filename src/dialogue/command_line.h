#pragma once
// The command line: --help and --version, everything else refused. Without
// arguments the program is the dialogue and nothing here writes anything.
#include <optional>
#include <string>

namespace msmatch {

// What the command line asks for, before anything is written.
struct CommandLineReply {
  int exitStatus;
  std::string standardOutput;
  std::string standardError;
};

// No value: no arguments, so the dialogue runs.
std::optional<CommandLineReply> answerCommandLine(int argc, const char* const* argv);

// Writes the reply to standard output and standard error; a value is the exit
// status with which the program ends at once, no value means run the dialogue.
// When standard output fails, the status is that of an output failure.
std::optional<int> handleCommandLine(int argc, char** argv);

}  // namespace msmatch
