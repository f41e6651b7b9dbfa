#pragma once
// The extended-precision unit's own transcendental steps. Each is one
// instruction with one rounding of its result, which is what the number model
// asks of y·log2 x, of 2^f − 1 and of the arctangent of a quotient.
#include "numeric/number_model.h"

namespace msmatch::x87 {

// y × log2 x, for positive finite x, as one operation.
inline Extended scaledLog2(Extended x, Extended y) {
  Extended result;
  asm("fyl2x" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}

// 2^f − 1, for |f| ≤ 1.
inline Extended exp2MinusOne(Extended f) {
  Extended result;
  asm("f2xm1" : "=t"(result) : "0"(f));
  return result;
}

// The arctangent of y ÷ x without rounding the quotient first.
inline Extended arcTangentOfQuotient(Extended y, Extended x) {
  Extended result;
  asm("fpatan" : "=t"(result) : "0"(x), "u"(y) : "st(1)");
  return result;
}

}  // namespace msmatch::x87
