#pragma once
// The fault record and the check points that act on it.
//
// An operation that faults records its code and the statement goes on; the
// next check point writes the fault report and stops the program. The stop
// unwinds to main as a ProgramStop, so that the terminal is restored and the
// output flushed on the way out, and so that tests can run a stop in-process.

namespace msmatch {

enum class FaultCode : int {
  none = 0,
  invalidOperation = 5,
  overflow = 6,
  divisionByZero = 11,
};

// A check point's number, as the fault report prints it.
using FaultLocation = int;

// Thrown once the fault report is written; main returns 0 on it.
struct ProgramStop {
  FaultCode code;
  FaultLocation location;
};

// Keeps the first fault since start; a later one never replaces it.
void recordFault(FaultCode code);
FaultCode pendingFault();

namespace detail {
extern FaultCode firstFault;
[[noreturn]] void reportAndStop(FaultCode code, FaultLocation location);
}  // namespace detail

// Forgets any recorded fault: the state of a fresh run (tests drive several
// runs in one process).
void clearPendingFault();

// A check point: with a fault pending, writes the report and stops. Inline:
// there is one after every statement.
inline void checkPoint(FaultLocation location) {
  if (detail::firstFault != FaultCode::none) [[unlikely]] {
    detail::reportAndStop(detail::firstFault, location);
  }
}

// The entry check of power: writes the report with the pending fault, or with
// invalidOperation when none is pending, and stops.
[[noreturn]] void stopAtOnce(FaultLocation location);

}  // namespace msmatch
