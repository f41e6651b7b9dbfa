#pragma once
// Writing to a file descriptor, and what ends the run when that fails. Every
// byte the program writes to standard output or standard error goes through
// writeAll.
//
// A front end's main runs its session inside a try block and ends with
// outputFailureStatus when an OutputFailure comes out of it, after the
// terminal session is over:
//
//   try {
//     runSession();  // holds the TerminalSession
//   } catch (const msmatch::OutputFailure& failure) {
//     msmatch::reportOutputFailure(failure);
//     return msmatch::outputFailureStatus;
//   }
#include <cstddef>
#include <string_view>

namespace msmatch {

// Writes every byte, in order: an interrupted write is tried again, and a
// non-blocking descriptor that is full is waited for. Gives 0, or the errno
// of the write that failed; what went before it was written.
int writeAll(int descriptor, std::string_view bytes);

// Standard output could not take the program's bytes. Thrown by the console's
// sink; unwinds like a fault stop, so the terminal is restored on the way.
struct OutputFailure {
  int errorNumber;
};

inline constexpr int outputFailureStatus = 1;

// "msmatch: write error: <reason>" on standard error. When standard error
// fails too, nothing is said: the exit status alone tells.
void reportOutputFailure(const OutputFailure& failure);

}  // namespace msmatch
