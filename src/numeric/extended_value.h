#pragma once
// Ext: an Extended value inside a formula. Its operations detect their own
// faults as they happen, in program order, so that "the first fault counts"
// holds whatever the compiler does with the hardware's sticky flags.
//
// Operands enter exactly: a Real, a double constant (a literal written with a
// point is the double nearest to it, never a long double literal) or a whole
// number. Every operation rounds once to the 64-bit significand.
#include "numeric/fault.h"
#include "numeric/number_model.h"

namespace msmatch {

class Ext {
 public:
  constexpr Ext(Real value) : value_(value) {}
  constexpr Ext(double constant) : value_(constant) {}
  constexpr Ext(int whole) : value_(whole) {}

  // An Extended that is already the exact value wanted (a computed result or
  // one of the extended constants).
  static constexpr Ext exactly(Extended value) {
    Ext e(0);
    e.value_ = value;
    return e;
  }

  constexpr Extended value() const { return value_; }

 private:
  Extended value_;
};

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);  // a zero divisor is divisionByZero, 0 / 0 included
Ext operator-(Ext a);
Ext abs(Ext a);

// Exact comparisons; +0 equals -0; a not-a-number on either side is
// invalidOperation (and the comparison is false).
bool operator<(Ext a, Ext b);
bool operator<=(Ext a, Ext b);
bool operator>(Ext a, Ext b);
bool operator>=(Ext a, Ext b);
bool operator==(Ext a, Ext b);
bool operator!=(Ext a, Ext b);

// The rounding of an assignment: nearest Real, ties to even; gradual
// underflow without a fault; a not-a-number is stored as it is. A magnitude of
// 3.4028235677973366E38 or more is overflow and leaves the target unchanged.
void roundToReal(Ext value, Real& target);

// An assignment statement: roundToReal, then the statement's check point.
void store(Real& target, Ext value, FaultLocation location);

}  // namespace msmatch
