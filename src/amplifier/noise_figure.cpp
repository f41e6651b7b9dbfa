#include "amplifier/noise_figure.h"

#include <cmath>
#include <complex>

#include "amplifier/conjugate_match.h"

namespace msmatch::amplifier {

namespace {

double ratioOf(double db) { return std::pow(10.0, db / 10); }

}  // namespace

double noiseFigureDb(const NoiseParameters& noise, Complex gammaSource) {
  const double excess = 4 * noise.normalisedNoiseResistance *
                        std::norm(gammaSource - noise.optimumReflection) /
                        ((1 - std::norm(gammaSource)) * std::norm(1.0 + noise.optimumReflection));
  return decibels(ratioOf(noise.minimumNoiseFigureDb) + excess);
}

std::optional<Circle> noiseCircle(const NoiseParameters& noise, double figureDb) {
  const double excess = ratioOf(figureDb) - ratioOf(noise.minimumNoiseFigureDb);
  if (!(excess >= 0) || !(noise.normalisedNoiseResistance > 0)) return std::nullopt;
  const double n =
      excess * std::norm(1.0 + noise.optimumReflection) / (4 * noise.normalisedNoiseResistance);
  const double underRoot = n * (n + 1 - std::norm(noise.optimumReflection));
  return Circle{noise.optimumReflection / (1 + n), std::sqrt(underRoot) / (1 + n)};
}

double cascadeNoiseFigureDb(double firstDb, double firstAvailableGain, double secondDb) {
  return decibels(ratioOf(firstDb) + (ratioOf(secondDb) - 1) / firstAvailableGain);
}

NoiseParameters renormalisedNoise(const NoiseParameters& noise, double fromOhms, double toOhms) {
  // Gamma_opt names the impedance Zopt, which stays; rn is Rn over the
  // reference.
  const Complex zopt = impedanceOf(noise.optimumReflection, fromOhms);
  return {noise.minimumNoiseFigureDb, (zopt - toOhms) / (zopt + toOhms),
          noise.normalisedNoiseResistance * fromOhms / toOhms};
}

}  // namespace msmatch::amplifier
