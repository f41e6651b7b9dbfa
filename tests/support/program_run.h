#pragma once
// Runs a built program as a separate process: the bytes of a text as its
// standard input (or an input that cannot be read), its arguments, and where
// its output goes; collects what it writes and how it ends.
#include <chrono>
#include <string>
#include <vector>

namespace msmatch::testing {

// What the program's standard input is.
enum class InputEnd {
  bytes,      // a file holding the input's bytes
  closed,     // no standard input at all: a read gives EBADF
  directory,  // the root directory: a read gives EISDIR
};

// Where the program's standard output or standard error goes.
enum class OutputEnd {
  pipe,             // a pipe, read to its end as the program writes
  fullDevice,       // /dev/full: every write fails for want of space
  closedPipe,       // a pipe whose reader has gone
  slowNonBlocking,  // a non-blocking pipe, read late and in small pieces
};

// Each member has its default, so that a run names only what it sets:
// {.input = "1,50,0,10,15,4,2.55,.031,.0014\n"}.
struct ProgramRun {
  std::vector<std::string> arguments = {};  // after the program's name
  std::string input = {};                   // the bytes of the standard input
  InputEnd standardInput = InputEnd::bytes;
  OutputEnd standardOutput = OutputEnd::pipe;
  OutputEnd standardError = OutputEnd::pipe;
  bool brokenPipeIgnored = false;  // SIGPIPE ignored, as a parent can hand it down
  // A run that does not end by then is killed: a program that misses the
  // end of its input would otherwise wait for ever.
  std::chrono::seconds timeLimit{20};
};

struct RunResult {
  std::string standardOutput;  // what reached the pipe, when it was one
  std::string standardError;
  int exitStatus = -1;   // -1: did not exit normally
  int signalNumber = 0;  // the signal that ended it, if one did
  bool timedOut = false;
};

// Throws std::runtime_error when the run cannot be set up.
RunResult runProgram(const std::string& program, const ProgramRun& run);

// The bytes of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace msmatch::testing
