#pragma once
// The figures that front ends show beside the stored ones, each derived in
// one place so that every front end shows the same double.
#include "numeric/number_model.h"
#include "numeric/physical_constants.h"

namespace msmatch {

inline double millimetresOf(Real inches) { return millimetresPerInch * inches; }

// Exact in a double.
inline double degreesOf(Real wavelengths) { return degreesPerWavelength * wavelengths; }

}  // namespace msmatch
