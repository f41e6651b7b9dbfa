// The band found numerically: against the closed-form band of a single
// section (the check's own), on reflections whose edges are known, and where
// the band is very narrow, reaches an end of the scan, is broken by a gap or
// meets a reflection that is not a number.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "line_theory/transmission_line.h"
#include "stub/band_scan.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double limit = 0.2;

struct Case {
  Impedance za, zb;
  UniformSection section;
};

// The single section that matches: Z0^2 = (A(C^2 + D^2) - C(A^2 + B^2)) /
// (C - A), tan t = Z0 (C - A) / (C B - D A), folded into 0 to 180 degrees.
Case matched(Impedance za, Impedance zb) {
  const double a = za.real(), b = za.imag(), c = zb.real(), d = zb.imag();
  const double z0 = std::sqrt((a * (c * c + d * d) - c * (a * a + b * b)) / (c - a));
  double t = std::atan2(z0 * (c - a), c * b - d * a);
  if (t < 0) t += pi;
  return {za, zb, {z0, t}};
}

// The scan's edges against matchBand's closed form for single sections:
// within the edge tolerance (and the closed form's rounding).
TEST(BandScan, FindsTheClosedFormBandOfASection) {
  const Case cases[] = {
      matched(50, 100),  // the quarter-wave transformer
      matched(50, {10, 15}),
      matched({50, 50}, {10, 10}),
      matched({30, -20}, {10, 15}),
      {{50, 0}, {60, 0}, {100, 0.2}},  // reaches down to zero frequency
      {{50, 0}, {60, 0}, {100, pi + 0.2}},
      {{50, 0}, {100, 0}, {70.7, 1.6}},
  };
  for (const Case& c : cases) {
    const std::optional<FrequencyBand> exact = matchBand(c.za, c.zb, c.section, limit);
    ASSERT_TRUE(exact.has_value());
    const std::optional<ScannedBand> scanned = scanBand(
        [&](double ratio) {
          return reflectionMagnitude(inputImpedance(c.zb, {c.section.characteristicImpedance,
                                                           c.section.electricalLengthRad * ratio}),
                                     c.za);
        },
        limit);
    ASSERT_TRUE(scanned.has_value());
    EXPECT_NEAR(scanned->lowRatio, exact->lowRatio, 2e-10) << c.zb;
    EXPECT_NEAR(scanned->highRatio, exact->highRatio, 2e-10) << c.zb;
    EXPECT_FALSE(scanned->reachesTop);
  }
}

// A reflection of k |r - 1|: edges at 1 -+ 0.2 / k, from a band of nearly
// the whole scan down to one narrower than the first step. Each edge lies on
// the inside, within the tolerance.
TEST(BandScan, EdgesAreOnTheInsideWithinTheTolerance) {
  for (double k : {0.21, 1.0, 37.0, 1e4, 1e7, 1e9}) {
    const std::optional<ScannedBand> band =
        scanBand([k](double ratio) { return k * std::abs(ratio - 1); }, limit);
    ASSERT_TRUE(band.has_value()) << k;
    const double halfWidth = limit / k;
    EXPECT_LE(1 - band->lowRatio, halfWidth * (1 + 1e-12)) << k;
    EXPECT_GE(1 - band->lowRatio, halfWidth - bandEdgeToleranceRatio * (1 + 1e-6)) << k;
    EXPECT_LE(band->highRatio - 1, halfWidth * (1 + 1e-12)) << k;
    EXPECT_GE(band->highRatio - 1, halfWidth - bandEdgeToleranceRatio * (1 + 1e-6)) << k;
  }
}

TEST(BandScan, EndsOfTheScanGapsAndFailures) {
  // Within the limit everywhere: from zero to the top of the scan.
  std::optional<ScannedBand> band = scanBand([](double) { return 0.0; }, limit);
  ASSERT_TRUE(band.has_value());
  EXPECT_EQ(band->lowRatio, 0);
  EXPECT_EQ(band->highRatio, bandScanTopRatio);
  EXPECT_TRUE(band->reachesTop);
  // Above it at the design frequency: no band.
  EXPECT_FALSE(scanBand([](double ratio) { return ratio == 1 ? 0.3 : 0.0; }, limit));
  // A gap from 1.3 to 1.31: the band stops at it, though the reflection
  // comes back within the limit beyond.
  band = scanBand([](double ratio) { return ratio > 1.3 && ratio < 1.31 ? 0.5 : 0.1; }, limit);
  ASSERT_TRUE(band.has_value());
  EXPECT_NEAR(band->highRatio, 1.3, bandEdgeToleranceRatio);
  EXPECT_LE(band->highRatio, 1.3);
  EXPECT_FALSE(band->reachesTop);
  // A reflection that is not a number counts as beyond the limit.
  band = scanBand(
      [](double ratio) { return ratio < 0.6 ? std::numeric_limits<double>::quiet_NaN() : 0.0; },
      limit);
  ASSERT_TRUE(band.has_value());
  EXPECT_NEAR(band->lowRatio, 0.6, bandEdgeToleranceRatio);
  EXPECT_GE(band->lowRatio, 0.6);
}

}  // namespace
}  // namespace msmatch::stub
