#include "touchstone/interpolation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "touchstone/number_tokens.h"

namespace msmatch::touchstone {

namespace {

Complex between(Complex low, Complex high, double fraction) {
  return {low.real() + fraction * (high.real() - low.real()),
          low.imag() + fraction * (high.imag() - low.imag())};
}

std::string text(double frequency) { return std::string(ShortestText(frequency).view()); }

}  // namespace

OrRefusal<TwoPortPoint> parametersAt(const TwoPortData& data, double frequencyGhz) {
  const std::vector<TwoPortPoint>& points = data.points;
  if (points.empty()) return Refusal{"no frequencies to interpolate between"};
  if (std::isnan(frequencyGhz)) return Refusal{"the frequency is not a number"};
  if (frequencyGhz < points.front().frequencyGhz || frequencyGhz > points.back().frequencyGhz) {
    return Refusal{text(frequencyGhz) + " GHz is outside the file's frequencies, " +
                   text(points.front().frequencyGhz) + " to " + text(points.back().frequencyGhz) +
                   " GHz"};
  }
  // The first point at or above the frequency.
  const auto high = std::lower_bound(
      points.begin(), points.end(), frequencyGhz,
      [](const TwoPortPoint& point, double frequency) { return point.frequencyGhz < frequency; });
  if (high->frequencyGhz == frequencyGhz) return *high;
  const TwoPortPoint& low = *std::prev(high);
  const double fraction =
      (frequencyGhz - low.frequencyGhz) / (high->frequencyGhz - low.frequencyGhz);
  return TwoPortPoint{frequencyGhz, between(low.s11, high->s11, fraction),
                      between(low.s21, high->s21, fraction), between(low.s12, high->s12, fraction),
                      between(low.s22, high->s22, fraction)};
}

}  // namespace msmatch::touchstone
