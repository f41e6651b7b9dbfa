#pragma once
// The four elementary functions of the number model, with their domains.
#include "numeric/extended_value.h"

namespace msmatch {

// Correctly rounded; a negative nonzero argument is invalidOperation.
Ext squareRoot(Ext x);

// Radians, between -pi/2 and pi/2; never faults.
Ext arcTangent(Ext x);

// ln 2 times log2 x; zero, negative, infinite or not-a-number arguments are
// invalidOperation.
Ext naturalLog(Ext x);

// x to the power y. A negative x with a non-whole y stops the program at once
// at entryCheck. A zero x with a negative y gives a not-a-number, no fault.
Ext power(Ext x, Ext y, FaultLocation entryCheck);

// 2 to the power t, built from 2^f with 0 <= f < 0.5, the extended sqrt 2 and
// an exact power of two. |t| of 2048 or more is a fault.
Ext powerOfTwo(Ext t);

}  // namespace msmatch
