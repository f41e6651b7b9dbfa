// The circles of amplifier design and the gains of a chosen reflection, each
// held to its defining formula written out here: points on a stability
// circle give |Gamma_out| or |Gamma_in| = 1, points on a gain circle the
// gain it names, points on a noise circle the noise figure it names; and the
// side called stable holds stable reflections.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "amplifier/circles.h"
#include "amplifier/noise_figure.h"
#include "amplifier/reflection_gains.h"
#include "amplifier/stability.h"

namespace msmatch::amplifier {
namespace {

Complex polarDegrees(double magnitude, double degrees) {
  return std::polar(magnitude, degrees * std::numbers::pi / 180);
}

// The textbook FET at 4 GHz (unconditionally stable) and a bipolar
// transistor at 1.9 GHz that is not (K about 0.39).
const SParameters fet{polarDegrees(0.72, -116), polarDegrees(2.60, 76), polarDegrees(0.03, 57),
                      polarDegrees(0.73, -54)};
const SParameters bipolar{polarDegrees(0.894, -60.6), polarDegrees(3.122, 123.6),
                          polarDegrees(0.02, 62.4), polarDegrees(0.781, -27.6)};

// The tests' own reflections and gains.
Complex gammaIn(const SParameters& s, Complex load) {
  return s.s11 + s.s12 * s.s21 * load / (1.0 - s.s22 * load);
}
Complex gammaOut(const SParameters& s, Complex source) {
  return s.s22 + s.s12 * s.s21 * source / (1.0 - s.s11 * source);
}
double ownTransducerGain(const SParameters& s, Complex source, Complex load) {
  const Complex in = gammaIn(s, load);
  return (1 - std::norm(source)) * std::norm(s.s21) * (1 - std::norm(load)) /
         (std::norm(1.0 - source * in) * std::norm(1.0 - s.s22 * load));
}
double ownOperatingGain(const SParameters& s, Complex load) {
  // The transducer gain with the input conjugately matched.
  return ownTransducerGain(s, std::conj(gammaIn(s, load)), load);
}
double ownAvailableGain(const SParameters& s, Complex source) {
  return ownTransducerGain(s, source, std::conj(gammaOut(s, source)));
}

Complex pointOn(const Circle& circle, int k) {
  return circle.centre + std::polar(circle.radius, 2 * std::numbers::pi * k / 12);
}

TEST(AmplifierCircles, StabilityCirclesHoldTheReflectionsOfUnitMagnitude) {
  for (const SParameters* s : {&fet, &bipolar}) {
    const std::optional<StabilityCircle> load = outputStabilityCircle(*s);
    const std::optional<StabilityCircle> source = inputStabilityCircle(*s);
    ASSERT_TRUE(load && source);
    for (int k = 0; k < 12; ++k) {
      EXPECT_NEAR(std::abs(gammaIn(*s, pointOn(load->circle, k))), 1, 1e-9);
      EXPECT_NEAR(std::abs(gammaOut(*s, pointOn(source->circle, k))), 1, 1e-9);
    }
    // A little inside and outside each circle, the stable side is stable.
    for (const double scale : {0.99, 1.01}) {
      const Circle in{load->circle.centre, load->circle.radius * scale};
      const Circle out{source->circle.centre, source->circle.radius * scale};
      const bool inside = scale < 1;
      for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(std::abs(gammaIn(*s, pointOn(in, k))) < 1, inside == load->stableInside);
        EXPECT_EQ(std::abs(gammaOut(*s, pointOn(out, k))) < 1, inside == source->stableInside);
      }
    }
  }
  // The bipolar transistor's chart centre is stable, its circles cut the
  // chart: the stable side is outside them.
  EXPECT_FALSE(outputStabilityCircle(bipolar)->stableInside);
  EXPECT_FALSE(inputStabilityCircle(bipolar)->stableInside);
  EXPECT_LT(std::abs(outputStabilityCircle(bipolar)->circle.centre) -
                outputStabilityCircle(bipolar)->circle.radius,
            1);
}

TEST(AmplifierCircles, GainCirclesHoldTheGainTheyName) {
  for (const SParameters* s : {&fet, &bipolar}) {
    const Stability stability = stabilityOf(*s);
    for (const double gainDb : {5.0, 8.0, 10.0}) {
      const double gain = std::pow(10.0, gainDb / 10);
      const std::optional<Circle> operating = operatingGainCircle(*s, stability, gain);
      const std::optional<Circle> available = availableGainCircle(*s, stability, gain);
      ASSERT_TRUE(operating && available) << gainDb;
      for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(ownOperatingGain(*s, pointOn(*operating, k)) / gain, 1, 1e-9) << gainDb;
        EXPECT_NEAR(ownAvailableGain(*s, pointOn(*available, k)) / gain, 1, 1e-9) << gainDb;
      }
    }
  }
  // The FET's maximum available gain is about 16.2 dB: no circle above it.
  EXPECT_FALSE(operatingGainCircle(fet, stabilityOf(fet), std::pow(10.0, 1.7)));
  const std::vector<double> levels = gainCircleLevelsDb(16);
  EXPECT_EQ(levels, (std::vector<double>{15, 14, 13}));
}

TEST(AmplifierCircles, GainsOfAChosenReflection) {
  const Complex source = polarDegrees(0.5, 120);
  const Complex load = polarDegrees(0.4, 40);
  for (const SParameters* s : {&fet, &bipolar}) {
    EXPECT_NEAR(transducerGain(*s, source, load) / ownTransducerGain(*s, source, load), 1, 1e-12);
    EXPECT_NEAR(operatingGain(*s, load) / ownOperatingGain(*s, load), 1, 1e-12);
    EXPECT_NEAR(availableGain(*s, source) / ownAvailableGain(*s, source), 1, 1e-12);
    EXPECT_EQ(stableLoad(*s, load), std::abs(gammaIn(*s, load)) < 1);
    EXPECT_EQ(stableSource(*s, source), std::abs(gammaOut(*s, source)) < 1);
  }
  // A load near the bipolar transistor's output stability circle on its
  // unstable side, and a reflection beyond the chart.
  const StabilityCircle circle = *outputStabilityCircle(bipolar);
  const Complex toward = circle.circle.centre / std::abs(circle.circle.centre);
  const Complex unstable = circle.circle.centre - toward * (circle.circle.radius * 0.98);
  EXPECT_LT(std::abs(unstable), 1);
  EXPECT_GE(std::abs(gammaIn(bipolar, unstable)), 1);
  EXPECT_FALSE(stableLoad(bipolar, unstable));
  EXPECT_FALSE(stableSource(fet, {1.0, 0.0}));
}

TEST(AmplifierCircles, NoiseFigureAndItsCircles) {
  const NoiseParameters noise{1.3, polarDegrees(0.52, 128), 0.19};
  const auto ownFigureDb = [&](Complex source) {
    const double fmin = std::pow(10.0, noise.minimumNoiseFigureDb / 10);
    const double f =
        fmin + 4 * noise.normalisedNoiseResistance * std::norm(source - noise.optimumReflection) /
                   ((1 - std::norm(source)) * std::norm(1.0 + noise.optimumReflection));
    return 10 * std::log10(f);
  };
  EXPECT_NEAR(noiseFigureDb(noise, noise.optimumReflection), 1.3, 1e-12);
  EXPECT_NEAR(noiseFigureDb(noise, 0.3), ownFigureDb(0.3), 1e-12);
  for (const double step : noiseCircleStepsDb) {
    const std::optional<Circle> circle = noiseCircle(noise, 1.3 + step);
    ASSERT_TRUE(circle) << step;
    for (int k = 0; k < 12; ++k) {
      EXPECT_NEAR(ownFigureDb(pointOn(*circle, k)), 1.3 + step, 1e-9) << step;
    }
  }
  EXPECT_FALSE(noiseCircle(noise, 1.2));
  // Friis: 1 dB and a 10 dB available gain before 3 dB.
  EXPECT_NEAR(cascadeNoiseFigureDb(1, 10, 3),
              10 * std::log10(std::pow(10.0, 0.1) + (std::pow(10.0, 0.3) - 1) / 10), 1e-12);
  // Zopt stays through a change of reference; Rn does too.
  const NoiseParameters at75 = renormalisedNoise(noise, 50, 75);
  const auto z = [](Complex g, double r) { return r * (1.0 + g) / (1.0 - g); };
  EXPECT_NEAR(std::abs(z(at75.optimumReflection, 75) - z(noise.optimumReflection, 50)), 0, 1e-12);
  EXPECT_NEAR(at75.normalisedNoiseResistance * 75, 0.19 * 50, 1e-12);
}

}  // namespace
}  // namespace msmatch::amplifier
