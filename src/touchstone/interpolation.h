#pragma once
// The S-parameters of a file at a frequency between its points: linear
// interpolation in the real and the imaginary part of each parameter, the
// way circuit simulators take a Touchstone file between its frequencies. A
// frequency outside the file's range is refused, never extrapolated.
#include "numeric/refusal.h"
#include "touchstone/two_port_data.h"

namespace msmatch::touchstone {

// At a frequency of the file, that point exactly; between two, the straight
// line between them, in the real and imaginary parts. Refused as "5 GHz is
// outside the file's frequencies, 3.5 to 4.5 GHz" (without the file's name,
// which the caller knows).
OrRefusal<TwoPortPoint> parametersAt(const TwoPortData& data, double frequencyGhz);

// The noise parameters likewise: NFmin in dB, the real and imaginary parts
// of the optimum reflection and the normalised resistance each on its
// straight line. Refused as "5 GHz is outside the noise data's frequencies,
// 3.5 to 4.5 GHz", or "no noise data" when the file has none, or with the
// file's trouble with its noise lines.
OrRefusal<NoisePoint> noiseAt(const TwoPortData& data, double frequencyGhz);

}  // namespace msmatch::touchstone
