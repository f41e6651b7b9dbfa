#pragma once
// The band about a centre frequency in which a response holds: the widest
// interval round the centre where margin(f) >= 0, within the frequencies
// the data covers. The grid (increasing, the centre within it) is walked
// out from the centre to the first point outside; the edge between the
// last point inside and it is found by bisection to within
// responseBandTolerance of the centre frequency. A response that holds up
// to the end of the data has its edge there, and says so: the band may run
// on beyond what the data shows.
#include <functional>
#include <optional>
#include <vector>

namespace msmatch::amplifier {

inline constexpr double responseBandTolerance = 1e-10;  // of the centre frequency

struct ResponseBand {
  double lowGhz;
  double highGhz;
  bool lowAtDataEnd;   // the band reaches the lowest frequency of the data
  bool highAtDataEnd;  // ... the highest
  double fraction;     // (high - low) / centre
};

// None when the response does not hold at the centre.
std::optional<ResponseBand> responseBand(const std::function<double(double)>& margin,
                                         double centreGhz, const std::vector<double>& gridGhz);

}  // namespace msmatch::amplifier
