#include "numeric/extended_value.h"

#include <cmath>

namespace msmatch {
namespace {

// The result of an operation on a and b: an infinity out of finite operands is
// overflow, a not-a-number out of numbers (an infinity minus an infinity, zero
// times an infinity) is an invalid operation. A not-a-number operand is passed
// on without a fault.
Ext checked(Extended result, Ext a, Ext b) {
  if (std::isnan(result)) {
    if (!std::isnan(a.value()) && !std::isnan(b.value())) recordFault(FaultCode::invalidOperation);
  } else if (std::isinf(result)) {
    if (std::isfinite(a.value()) && std::isfinite(b.value())) recordFault(FaultCode::overflow);
  }
  return Ext::exactly(result);
}

// Comparisons are exact; a not-a-number on either side has no order.
bool ordered(Ext a, Ext b) {
  if (std::isnan(a.value()) || std::isnan(b.value())) {
    recordFault(FaultCode::invalidOperation);
    return false;
  }
  return true;
}

// Round-to-nearest rounding of an assignment passes values at or above the
// midpoint between the largest Real and 2^128 to infinity.
constexpr Extended realOverflowThreshold = 0x1.ffffffp+127L;  // 3.4028235677973366E38

}  // namespace

Ext operator+(Ext a, Ext b) { return checked(a.value() + b.value(), a, b); }
Ext operator-(Ext a, Ext b) { return checked(a.value() - b.value(), a, b); }
Ext operator*(Ext a, Ext b) { return checked(a.value() * b.value(), a, b); }

Ext operator/(Ext a, Ext b) {
  if (b.value() == 0) {
    recordFault(FaultCode::divisionByZero);
    return Ext::exactly(0);
  }
  return checked(a.value() / b.value(), a, b);
}

Ext operator-(Ext a) { return Ext::exactly(-a.value()); }
Ext abs(Ext a) { return Ext::exactly(std::fabs(a.value())); }

bool operator<(Ext a, Ext b) { return ordered(a, b) && a.value() < b.value(); }
bool operator<=(Ext a, Ext b) { return ordered(a, b) && a.value() <= b.value(); }
bool operator>(Ext a, Ext b) { return ordered(a, b) && a.value() > b.value(); }
bool operator>=(Ext a, Ext b) { return ordered(a, b) && a.value() >= b.value(); }
bool operator==(Ext a, Ext b) { return ordered(a, b) && a.value() == b.value(); }
bool operator!=(Ext a, Ext b) { return ordered(a, b) && a.value() != b.value(); }

void roundToReal(Ext value, Real& target) {
  if (std::fabs(value.value()) >= realOverflowThreshold) {
    recordFault(FaultCode::overflow);
    return;
  }
  target = static_cast<Real>(value.value());
}

void store(Real& target, Ext value, FaultLocation location) {
  roundToReal(value, target);
  checkPoint(location);
}

}  // namespace msmatch
