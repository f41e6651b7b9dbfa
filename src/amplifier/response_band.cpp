#include "amplifier/response_band.h"

#include <algorithm>
#include <cmath>

#include "numeric/invariant.h"

namespace msmatch::amplifier {
namespace {

// Between inside (margin >= 0) and outside (margin < 0): the edge.
double edgeBetween(const std::function<double(double)>& margin, double inside, double outside,
                   double tolerance) {
  while (std::abs(outside - inside) > tolerance) {
    const double middle = inside + (outside - inside) / 2;
    if (middle == inside || middle == outside) break;
    (margin(middle) >= 0 ? inside : outside) = middle;
  }
  return inside;
}

}  // namespace

std::optional<ResponseBand> responseBand(const std::function<double(double)>& margin,
                                         double centreGhz, const std::vector<double>& gridGhz) {
  MSMATCH_ASSERT(!gridGhz.empty() && std::is_sorted(gridGhz.begin(), gridGhz.end()));
  MSMATCH_ASSERT(centreGhz >= gridGhz.front() && centreGhz <= gridGhz.back());
  if (!(margin(centreGhz) >= 0)) return std::nullopt;
  const double tolerance = responseBandTolerance * centreGhz;
  const auto above = std::upper_bound(gridGhz.begin(), gridGhz.end(), centreGhz);
  ResponseBand band{centreGhz, centreGhz, false, false, 0};
  // Upward from the centre.
  double inside = centreGhz;
  band.highAtDataEnd = true;
  for (auto f = above; f != gridGhz.end(); ++f) {
    if (margin(*f) >= 0) {
      inside = *f;
      continue;
    }
    band.highAtDataEnd = false;
    inside = edgeBetween(margin, inside, *f, tolerance);
    break;
  }
  band.highGhz = inside;
  // Downward.
  inside = centreGhz;
  band.lowAtDataEnd = true;
  for (auto f = std::make_reverse_iterator(above); f != gridGhz.rend(); ++f) {
    if (*f >= centreGhz) continue;
    if (margin(*f) >= 0) {
      inside = *f;
      continue;
    }
    band.lowAtDataEnd = false;
    inside = edgeBetween(margin, inside, *f, tolerance);
    break;
  }
  band.lowGhz = inside;
  band.fraction = (band.highGhz - band.lowGhz) / centreGhz;
  return band;
}

}  // namespace msmatch::amplifier
