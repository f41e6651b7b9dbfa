#pragma once
// The physical constants and units of the double-precision models, each in
// one place: the board model, the check, the single stub, the network files
// and the front ends' derived figures all take them from here. (The
// dialogue's number model keeps its own literals, in its own order.)

namespace msmatch {

inline constexpr double speedOfLightMetresPerSecond = 299792458.0;
inline constexpr double metresPerInch = 0.0254;
inline constexpr double centimetresPerInch = 2.54;
inline constexpr double millimetresPerInch = 25.4;
// Exact in a double, as every electrical length is.
inline constexpr double degreesPerWavelength = 360;

}  // namespace msmatch
