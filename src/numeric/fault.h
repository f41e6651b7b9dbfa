#pragma once
// The fault record and the check points that act on it.
//
// An operation that faults records its code and the statement goes on; the
// next check point stops the design with a ProgramStop that carries the code
// and the check point's location. Nothing here writes anything: each front
// end says the stop in its own way (the dialogue with its report line), and
// the stop unwinds through it, so that the terminal is restored and the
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

// Thrown by a check point that finds a fault, and by the entry check of power.
struct ProgramStop {
  FaultCode code;
  FaultLocation location;
};

// Keeps the first fault since start; a later one never replaces it.
void recordFault(FaultCode code);
FaultCode pendingFault();

namespace detail {
extern FaultCode firstFault;
[[noreturn]] void stop(FaultCode code, FaultLocation location);
}  // namespace detail

// Forgets any recorded fault: the state of a fresh run (tests drive several
// runs in one process; a front end that goes on after a stop starts clean).
void clearPendingFault();

// A check point: with a fault pending, stops. Inline: there is one after
// every statement.
inline void checkPoint(FaultLocation location) {
  if (detail::firstFault != FaultCode::none) [[unlikely]] {
    detail::stop(detail::firstFault, location);
  }
}

// The entry check of power: stops with the pending fault, or with
// invalidOperation when none is pending.
[[noreturn]] void stopAtOnce(FaultLocation location);

}  // namespace msmatch
