#pragma once
// Ext: an Extended value inside a formula. Its operations detect their own
// faults as they happen, in program order, so that "the first fault counts"
// holds whatever the compiler does with the hardware's sticky flags.
//
// Operands enter exactly: a Real, a double constant (a literal written with a
// point is the double nearest to it, never a long double literal) or a whole
// number. Every operation rounds once to the 64-bit significand.
#include <cmath>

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

namespace detail {

// The result of an operation on a and b: an infinity out of finite operands is
// overflow, a not-a-number out of numbers (an infinity minus an infinity, zero
// times an infinity) is an invalid operation. A not-a-number operand is passed
// on without a fault. Inline, since every formula is made of these.
inline Ext checked(Extended result, Ext a, Ext b) {
  if (!std::isfinite(result)) [[unlikely]] {
    if (std::isnan(result)) {
      if (!std::isnan(a.value()) && !std::isnan(b.value()))
        recordFault(FaultCode::invalidOperation);
    } else if (std::isfinite(a.value()) && std::isfinite(b.value())) {
      recordFault(FaultCode::overflow);
    }
  }
  return Ext::exactly(result);
}

// Comparisons are exact; a not-a-number on either side has no order.
inline bool ordered(Ext a, Ext b) {
  if (std::isnan(a.value()) || std::isnan(b.value())) [[unlikely]] {
    recordFault(FaultCode::invalidOperation);
    return false;
  }
  return true;
}

// Round-to-nearest rounding of an assignment takes values from the midpoint
// between the largest Real and 2^128 on to infinity.
inline constexpr Extended realOverflowThreshold = 0x1.ffffffp+127L;  // 3.4028235677973366E38

}  // namespace detail

inline Ext operator+(Ext a, Ext b) { return detail::checked(a.value() + b.value(), a, b); }
inline Ext operator-(Ext a, Ext b) { return detail::checked(a.value() - b.value(), a, b); }
inline Ext operator*(Ext a, Ext b) { return detail::checked(a.value() * b.value(), a, b); }

// A zero divisor is divisionByZero, 0 / 0 included.
inline Ext operator/(Ext a, Ext b) {
  if (b.value() == 0) [[unlikely]] {
    recordFault(FaultCode::divisionByZero);
    return Ext::exactly(0);
  }
  return detail::checked(a.value() / b.value(), a, b);
}

inline Ext operator-(Ext a) { return Ext::exactly(-a.value()); }
inline Ext abs(Ext a) { return Ext::exactly(std::fabs(a.value())); }

// Exact comparisons; +0 equals -0; a not-a-number on either side is
// invalidOperation (and the comparison is false).
inline bool operator<(Ext a, Ext b) { return detail::ordered(a, b) && a.value() < b.value(); }
inline bool operator<=(Ext a, Ext b) { return detail::ordered(a, b) && a.value() <= b.value(); }
inline bool operator>(Ext a, Ext b) { return detail::ordered(a, b) && a.value() > b.value(); }
inline bool operator>=(Ext a, Ext b) { return detail::ordered(a, b) && a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return detail::ordered(a, b) && a.value() == b.value(); }
inline bool operator!=(Ext a, Ext b) { return detail::ordered(a, b) && a.value() != b.value(); }

// The rounding of an assignment: nearest Real, ties to even; gradual
// underflow without a fault; a not-a-number is stored as it is. A magnitude of
// 3.4028235677973366E38 or more is overflow and leaves the target unchanged.
inline void roundToReal(Ext value, Real& target) {
  if (std::fabs(value.value()) >= detail::realOverflowThreshold) [[unlikely]] {
    recordFault(FaultCode::overflow);
    return;
  }
  target = static_cast<Real>(value.value());
}

// An assignment statement: roundToReal, then the statement's check point.
inline void store(Real& target, Ext value, FaultLocation location) {
  roundToReal(value, target);
  checkPoint(location);
}

}  // namespace msmatch
