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

double between(double low, double high, double fraction) { return low + fraction * (high - low); }

// The first point at or above the frequency, or why there is none to take:
// the frequency is outside the points' range.
template <typename Point>
OrRefusal<typename std::vector<Point>::const_iterator> pointAtOrAbove(
    const std::vector<Point>& points, double frequencyGhz, const char* whose) {
  if (std::isnan(frequencyGhz)) return Refusal{"the frequency is not a number"};
  if (frequencyGhz < points.front().frequencyGhz || frequencyGhz > points.back().frequencyGhz) {
    return Refusal{text(frequencyGhz) + " GHz is outside the " + whose + " frequencies, " +
                   text(points.front().frequencyGhz) + " to " + text(points.back().frequencyGhz) +
                   " GHz"};
  }
  return std::lower_bound(
      points.begin(), points.end(), frequencyGhz,
      [](const Point& point, double frequency) { return point.frequencyGhz < frequency; });
}

}  // namespace

OrRefusal<TwoPortPoint> parametersAt(const TwoPortData& data, double frequencyGhz) {
  const std::vector<TwoPortPoint>& points = data.points;
  if (points.empty()) return Refusal{"no frequencies to interpolate between"};
  const auto found = pointAtOrAbove(points, frequencyGhz, "file's");
  if (found.refused()) return Refusal{found.refusal()};
  const auto high = found.value();
  if (high->frequencyGhz == frequencyGhz) return *high;
  const TwoPortPoint& low = *std::prev(high);
  const double fraction =
      (frequencyGhz - low.frequencyGhz) / (high->frequencyGhz - low.frequencyGhz);
  return TwoPortPoint{frequencyGhz, between(low.s11, high->s11, fraction),
                      between(low.s21, high->s21, fraction), between(low.s12, high->s12, fraction),
                      between(low.s22, high->s22, fraction)};
}

OrRefusal<NoisePoint> noiseAt(const TwoPortData& data, double frequencyGhz) {
  const std::vector<NoisePoint>& points = data.noise;
  if (data.noiseTrouble) return Refusal{*data.noiseTrouble};
  if (points.empty()) return Refusal{"no noise data"};
  const auto found = pointAtOrAbove(points, frequencyGhz, "noise data's");
  if (found.refused()) return Refusal{found.refusal()};
  const auto high = found.value();
  if (high->frequencyGhz == frequencyGhz) return *high;
  const NoisePoint& low = *std::prev(high);
  const double fraction =
      (frequencyGhz - low.frequencyGhz) / (high->frequencyGhz - low.frequencyGhz);
  return NoisePoint{
      frequencyGhz, between(low.minimumNoiseFigureDb, high->minimumNoiseFigureDb, fraction),
      between(low.optimumReflection, high->optimumReflection, fraction),
      between(low.normalisedNoiseResistance, high->normalisedNoiseResistance, fraction)};
}

}  // namespace msmatch::touchstone
