#pragma once
// Standard input that cannot be read, and what ends the run then. A read
// that fails (a closed descriptor, a directory, an I/O error) is no end of
// the input: the run ends at once with its own status, as when the output
// fails.
//
// A front end's main catches it where it catches OutputFailure
// (descriptor_writer.h), after the terminal session is over:
//
//   } catch (const msmatch::InputFailure& failure) {
//     msmatch::reportInputFailure(failure);
//     return msmatch::inputFailureStatus;
//   }

namespace msmatch {

// Thrown by FileBytes (terminal.h); unwinds like a fault stop, so the
// terminal is restored on the way.
struct InputFailure {
  int errorNumber;
};

inline constexpr int inputFailureStatus = 1;

// "msmatch: read error: <reason>" on standard error. When standard error
// fails too, nothing is said: the exit status alone tells.
void reportInputFailure(const InputFailure& failure);

}  // namespace msmatch
