#pragma once
// The two number formats of the program: every variable is stored as a Real,
// every expression is evaluated in Extended.
#include <limits>

namespace msmatch {

using Real = float;
using Extended = long double;

static_assert(std::numeric_limits<Real>::is_iec559 && std::numeric_limits<Real>::digits == 24,
              "Real must be IEEE 754 binary32");
static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x86 80-bit extended format (64-bit significand)");

// Puts the floating-point unit into the program's fixed settings: round to
// nearest even, 64-bit significand. Called at start and after every fault.
void establishArithmeticSettings();

}  // namespace msmatch
