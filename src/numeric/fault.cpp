#include "numeric/fault.h"

#include "numeric/number_model.h"

namespace msmatch {
namespace detail {

FaultCode firstFault = FaultCode::none;

[[noreturn]] void stop(FaultCode code, FaultLocation location) {
  throw ProgramStop{code, location};
}

}  // namespace detail

using detail::firstFault;

void recordFault(FaultCode code) {
  if (firstFault == FaultCode::none) firstFault = code;
  establishArithmeticSettings();
}

FaultCode pendingFault() { return firstFault; }

void clearPendingFault() { firstFault = FaultCode::none; }

void stopAtOnce(FaultLocation location) {
  if (firstFault == FaultCode::none) firstFault = FaultCode::invalidOperation;
  detail::stop(firstFault, location);
}

}  // namespace msmatch
