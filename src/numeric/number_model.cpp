#include "numeric/number_model.h"

#include <cfenv>
#include <cstdint>

namespace msmatch {

void establishArithmeticSettings() {
  // x87 control word: all exceptions masked (faults are detected by the
  // operations themselves), 64-bit significand, round to nearest even.
  const std::uint16_t controlWord = 0x037F;
  asm volatile("fldcw %0" : : "m"(controlWord));
  std::fesetround(FE_TONEAREST);
}

}  // namespace msmatch
