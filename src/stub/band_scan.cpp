#include "stub/band_scan.h"

#include <cmath>

namespace msmatch::stub {
namespace {

class BandWalk {
 public:
  BandWalk(const std::function<double(double)>& reflection, double limit)
      : reflection_(reflection), limit_(limit) {}

  bool within(double ratio) const { return reflection_(ratio) <= limit_; }

  // From the design frequency towards the end of the scan (0 or the top):
  // the edge, or the end itself when the reflection stays within the limit
  // all the way.
  double edgeTowards(double end) const {
    const double direction = end > 1 ? 1 : -1;
    double inside = 1;
    double step = bandFirstStepRatio;
    for (;;) {
      double next = inside + direction * step;
      if ((next - end) * direction >= 0) next = end;
      if (!within(next)) return refined(inside, next);
      if (next == end) return end;
      inside = next;
      step = std::fmin(2 * step, bandLargestStepRatio);
    }
  }

 private:
  double refined(double inside, double outside) const {
    while (std::abs(outside - inside) > bandEdgeToleranceRatio) {
      const double middle = (inside + outside) / 2;
      (within(middle) ? inside : outside) = middle;
    }
    return inside;
  }

  const std::function<double(double)>& reflection_;
  double limit_;
};

}  // namespace

std::optional<ScannedBand> scanBand(const std::function<double(double ratio)>& reflection,
                                    double limit) {
  const BandWalk walk(reflection, limit);
  if (!walk.within(1)) return std::nullopt;
  const double high = walk.edgeTowards(bandScanTopRatio);
  return ScannedBand{walk.edgeTowards(0), high, high == bandScanTopRatio};
}

}  // namespace msmatch::stub
