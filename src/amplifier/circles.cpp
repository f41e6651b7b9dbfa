#include "amplifier/circles.h"

#include <cmath>
#include <complex>

namespace msmatch::amplifier {

namespace {

// The circle of |S12 S21 G / (1 - S G)| = 1 about the port's own S.
std::optional<StabilityCircle> stabilityCircle(Complex own, Complex c, double loop, double delta,
                                               double opposite) {
  const double denominator = std::norm(own) - delta;
  if (denominator == 0) return std::nullopt;
  StabilityCircle circle{{std::conj(c) / denominator, loop / std::abs(denominator)}, false};
  // The chart's centre gives the opposite port the reflection of its own S:
  // stable when that is below 1.
  const bool centreInside = std::abs(circle.circle.centre) < circle.circle.radius;
  const bool centreStable = opposite < 1;
  circle.stableInside = centreInside == centreStable;
  return circle;
}

std::optional<Circle> gainCircle(Complex own, Complex c, const Stability& stability, double loop,
                                 double normalisedGain) {
  const double g = normalisedGain;
  const double below = 1 + g * (std::norm(own) - std::norm(stability.delta));
  const double underRoot = 1 - 2 * stability.rollettK * loop * g + loop * loop * g * g;
  if (underRoot < 0 || below == 0) return std::nullopt;
  return Circle{g * std::conj(c) / below, std::sqrt(underRoot) / std::abs(below)};
}

}  // namespace

std::optional<StabilityCircle> outputStabilityCircle(const SParameters& s) {
  const Complex delta = s.s11 * s.s22 - s.s12 * s.s21;
  return stabilityCircle(s.s22, s.s22 - delta * std::conj(s.s11), std::abs(s.s12 * s.s21),
                         std::norm(delta), std::abs(s.s11));
}

std::optional<StabilityCircle> inputStabilityCircle(const SParameters& s) {
  const Complex delta = s.s11 * s.s22 - s.s12 * s.s21;
  return stabilityCircle(s.s11, s.s11 - delta * std::conj(s.s22), std::abs(s.s12 * s.s21),
                         std::norm(delta), std::abs(s.s22));
}

std::optional<Circle> operatingGainCircle(const SParameters& s, const Stability& stability,
                                          double gain) {
  return gainCircle(s.s22, s.s22 - stability.delta * std::conj(s.s11), stability,
                    std::abs(s.s12 * s.s21), gain / std::norm(s.s21));
}

std::optional<Circle> availableGainCircle(const SParameters& s, const Stability& stability,
                                          double gain) {
  return gainCircle(s.s11, s.s11 - stability.delta * std::conj(s.s22), stability,
                    std::abs(s.s12 * s.s21), gain / std::norm(s.s21));
}

std::vector<double> gainCircleLevelsDb(double topGainDb) {
  return {topGainDb - 1, topGainDb - 2, topGainDb - 3};
}

}  // namespace msmatch::amplifier
