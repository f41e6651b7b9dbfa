#pragma once
// A band found numerically: the contiguous run of frequencies around the
// design frequency in which a reflection stays at or below a limit, for a
// reflection that only a model at each frequency gives (no closed form).
//
// From the design frequency the scan steps outwards on each side, first by
// a ten-millionth of it, doubling up to a thousandth, until the reflection
// leaves the limit, and then halves the last step down to the edge
// tolerance. An excursion above the limit narrower than the step it falls
// in is not seen: a step of a thousandth of the design frequency is far
// finer than the turning of lines at most half a wavelength long.

#include <functional>
#include <optional>

namespace msmatch::stub {

// The band is sought from zero to twice the design frequency.
inline constexpr double bandScanTopRatio = 2;
inline constexpr double bandFirstStepRatio = 1e-7;
inline constexpr double bandLargestStepRatio = 1e-3;
// Each edge is the last frequency seen within the limit, less than this
// (as a ratio to the design frequency) short of the first one seen beyond.
inline constexpr double bandEdgeToleranceRatio = 1e-10;

// Frequencies as ratios to the design frequency.
struct ScannedBand {
  double lowRatio;   // 0 when the reflection stays within the limit down to zero frequency
  double highRatio;  // bandScanTopRatio when it stays within the limit up to there
  bool reachesTop;   // the band may go on above the scan
};

// None when the reflection at the design frequency (ratio 1) is above the
// limit. A reflection that is not a number counts as above it.
std::optional<ScannedBand> scanBand(const std::function<double(double ratio)>& reflection,
                                    double limit);

}  // namespace msmatch::stub
