#include "numeric/elementary_functions.h"

#include <cmath>
#include <limits>

#include "numeric/invariant.h"
#include "numeric/x87_instructions.h"

namespace msmatch {
namespace {

// The extended constants nearest to the exact values (the number model names
// these as extended, not as double constants).
constexpr Extended quarterPi = 0xc.90fdaa22168c235p-4L;  // 0.78539816339744830963
constexpr Extended halfPi = 0xc.90fdaa22168c235p-3L;     // 1.5707963267948966193
constexpr Extended ln2 = 0xb.17217f7d1cf79acp-4L;        // 0.69314718055994530942
constexpr Extended sqrt2 = 0xb.504f333f9de6484p-3L;      // 1.4142135623730950488

constexpr Extended notANumber = std::numeric_limits<Extended>::quiet_NaN();

// Rounding y to the nearest whole number leaves it unchanged. Every Extended
// of magnitude 2^63 or more is whole; below that a round trip through a 64-bit
// integer (truncation) is exact just for whole values, and far cheaper than a
// rounding instruction on every call.
bool isWhole(Extended y) {
  if (!(std::fabs(y) < 0x1p63L)) return !std::isnan(y);
  return static_cast<Extended>(static_cast<long long>(y)) == y;
}

Ext withSignOf(Extended magnitude, Extended sign) {
  return Ext::exactly(sign < 0 ? -magnitude : magnitude);
}

// Binary exponentiation over the bits of n (1 ≤ n < 65536), from the most
// significant bit down, one rounding per product.
Ext wholePower(Ext x, unsigned n, bool negativeExponent) {
  MSMATCH_ASSERT(n >= 1 && n < 65536);
  int bit = 15;
  while (((n >> bit) & 1u) == 0) --bit;
  Ext acc = x;
  for (--bit; bit >= 0; --bit) {
    acc = acc * acc;
    if ((n >> bit) & 1u) acc = acc * x;
  }
  return negativeExponent ? Ext(1) / acc : acc;
}

}  // namespace

Ext squareRoot(Ext x) {
  if (x.value() < 0) {
    recordFault(FaultCode::invalidOperation);
    return Ext::exactly(notANumber);
  }
  return Ext::exactly(std::sqrt(x.value()));  // correctly rounded; -0 stays -0
}

Ext arcTangent(Ext x) {
  const Extended v = x.value();
  if (v == 0 || std::isnan(v)) return x;
  const Extended m = std::fabs(v);
  if (std::isinf(m)) return withSignOf(halfPi, v);
  if (m == 1) return withSignOf(quarterPi, v);
  if (m < 1) return withSignOf(x87::arcTangentOfQuotient(m, 1), v);
  // Beyond 1 the arctangent of the reciprocal is taken without rounding the
  // reciprocal itself.
  return withSignOf(halfPi - x87::arcTangentOfQuotient(1, m), v);
}

Ext naturalLog(Ext x) {
  const Extended v = x.value();
  if (std::isnan(v) || v <= 0 || std::isinf(v)) {
    recordFault(FaultCode::invalidOperation);
    return Ext::exactly(notANumber);
  }
  return Ext::exactly(x87::scaledLog2(v, ln2));
}

Ext powerOfTwo(Ext t) {
  const Extended v = t.value();
  if (std::isnan(v)) return t;
  if (v == 0) return Ext(1);
  const Extended m = std::fabs(v);
  Extended result;
  if (m <= 0.5) {
    result = x87::exp2MinusOne(m) + 1;
  } else {
    if (m >= 2048) {
      recordFault(m < 16384 ? FaultCode::invalidOperation : FaultCode::overflow);
      return Ext(1);
    }
    const int twice = static_cast<int>(2 * m);  // ⌊2|t|⌋, below 4096
    const Extended f = m - static_cast<Extended>(twice) / 2;
    result = x87::exp2MinusOne(f) + 1;
    if (twice % 2 != 0) result = result * sqrt2;
    result = std::ldexp(result, twice / 2);  // an exact power of two
  }
  return v < 0 ? Ext(1) / Ext::exactly(result) : Ext::exactly(result);
}

Ext power(Ext x, Ext y, FaultLocation entryCheck) {
  const Extended base = x.value();
  const Extended exponent = y.value();
  const bool whole = isWhole(exponent);
  if (base < 0 && !whole) stopAtOnce(entryCheck);
  if (exponent == 0) return Ext(1);
  if (base == 0) return exponent > 0 ? Ext(0) : Ext::exactly(notANumber);

  const Extended magnitude = std::fabs(exponent);
  if (whole && magnitude < 65536) {
    return wholePower(x, static_cast<unsigned>(magnitude), exponent < 0);
  }
  if (whole && magnitude < 0x1p64L) {
    const Ext r = powerOfTwo(Ext::exactly(x87::scaledLog2(std::fabs(base), exponent)));
    const bool odd = std::fmod(exponent, static_cast<Extended>(2)) != 0;
    return (base < 0 && odd) ? -r : r;
  }
  if (base < 0) {
    recordFault(FaultCode::invalidOperation);
    return Ext::exactly(notANumber);
  }
  return powerOfTwo(Ext::exactly(x87::scaledLog2(base, exponent)));
}

}  // namespace msmatch
