#pragma once
// The figures that front ends show beside the stored ones, each derived in
// one place so that every front end shows the same double.
#include "numeric/number_model.h"

namespace msmatch {

inline constexpr double millimetresPerInch = 25.4;
inline constexpr double degreesPerWavelength = 360;

inline double millimetresOf(Real inches) { return millimetresPerInch * inches; }

// Exact in a double.
inline double degreesOf(Real wavelengths) { return degreesPerWavelength * wavelengths; }

}  // namespace msmatch
