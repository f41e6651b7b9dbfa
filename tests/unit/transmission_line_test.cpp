// The check's transmission-line theory: the impedance a section shows, the
// reflection against the conjugate of Za, and the band, against the
// closed-form results of a quarter-wave transformer and against the
// reflection evaluated point by point.
#include "line_theory/transmission_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>

namespace msmatch {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double limit = 0.2;  // a standing wave ratio of 1.5

double reflectionAt(Impedance za, Impedance zb, UniformSection section, double ratio) {
  section.electricalLengthRad *= ratio;
  return reflectionMagnitude(inputImpedance(zb, section), za);
}

TEST(TransmissionLine, QuarterAndHalfWaveSectionsShowTheirTextbookImpedances) {
  const Impedance zb{10, 15};
  const double z0 = 14.79;
  const Impedance quarter = inputImpedance(zb, {z0, pi / 2});
  const Impedance expected = z0 * z0 / zb;
  EXPECT_NEAR(quarter.real(), expected.real(), 1e-12);
  EXPECT_NEAR(quarter.imag(), expected.imag(), 1e-12);
  const Impedance half = inputImpedance(zb, {z0, pi});
  EXPECT_NEAR(half.real(), zb.real(), 1e-12);
  EXPECT_NEAR(half.imag(), zb.imag(), 1e-12);
}

TEST(TransmissionLine, ReflectionIsAgainstTheConjugateOfZa) {
  const Impedance za{30, -20};
  EXPECT_EQ(reflectionMagnitude(std::conj(za), za), 0);
  // Za itself is a mismatch unless it is resistive: |2jX| / |2 Za|.
  EXPECT_NEAR(reflectionMagnitude(za, za), 20 / std::abs(za), 1e-15);
}

TEST(TransmissionLine, ReturnLossAndStandingWaveRatioOfAReflection) {
  EXPECT_NEAR(returnLossDb(limit), 13.979400086720376, 1e-12);
  EXPECT_DOUBLE_EQ(standingWaveRatio(limit), 1.5);
  EXPECT_DOUBLE_EQ(reflectionOfStandingWaveRatio(1.5), limit);
  EXPECT_TRUE(std::isinf(returnLossDb(0)));
  EXPECT_TRUE(std::isnan(standingWaveRatio(1)));
  EXPECT_TRUE(std::isnan(standingWaveRatio(1.5)));  // a negative resistance reflects more
}

// Pozar, Microwave Engineering: a quarter-wave transformer between Z0 and ZL
// stays at or below Gm over
//   df / f0 = 2 - (4 / pi) acos(Gm / sqrt(1 - Gm^2) * 2 sqrt(Z0 ZL) / |ZL - Z0|).
double quarterWaveFractionalBandwidth(double z0, double zl, double gm) {
  return 2 -
         4 / pi *
             std::acos(gm / std::sqrt(1 - gm * gm) * 2 * std::sqrt(z0 * zl) / std::abs(zl - z0));
}

struct Resistances {
  double source;
  double load;
};

void PrintTo(const Resistances& r, std::ostream* os) { *os << r.source << "_to_" << r.load; }

class QuarterWaveBand : public ::testing::TestWithParam<Resistances> {};

TEST_P(QuarterWaveBand, IsTheTransformerFormulaAndSymmetricAboutTheDesignFrequency) {
  const auto [r1, r2] = GetParam();
  const UniformSection section{std::sqrt(r1 * r2), pi / 2};
  const std::optional<FrequencyBand> band = matchBand(r1, r2, section, limit);
  ASSERT_TRUE(band.has_value());
  const double expected = quarterWaveFractionalBandwidth(r1, r2, limit);
  EXPECT_NEAR((band->highRatio - band->lowRatio) / expected, 1, 1e-6);
  EXPECT_NEAR(band->lowRatio + band->highRatio, 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Resistances, QuarterWaveBand,
                         ::testing::Values(Resistances{50, 100}, Resistances{100, 50},
                                           Resistances{50, 10}, Resistances{200, 100},
                                           Resistances{75, 300}, Resistances{50, 200},
                                           Resistances{1, 4.5}));

struct Section {
  const char* name;
  Impedance za;
  Impedance zb;
  UniformSection line;
};

void PrintTo(const Section& s, std::ostream* os) { *os << s.name; }

class BandEdges : public ::testing::TestWithParam<Section> {};

// The edges are where the reflection reaches the limit; every point between
// them is at or below it, and just beyond each finite edge it is above.
TEST_P(BandEdges, AreWhereTheReflectionLeavesTheLimit) {
  const Section& s = GetParam();
  const std::optional<FrequencyBand> band = matchBand(s.za, s.zb, s.line, limit);
  ASSERT_TRUE(band.has_value());
  ASSERT_LE(band->lowRatio, 1);
  ASSERT_GE(band->highRatio, 1);
  for (int i = 0; i <= 1000; ++i) {
    const double ratio = band->lowRatio + (band->highRatio - band->lowRatio) * i / 1000;
    EXPECT_LE(reflectionAt(s.za, s.zb, s.line, ratio), limit * (1 + 1e-9)) << ratio;
  }
  for (const double edge : {band->lowRatio, band->highRatio}) {
    if (edge == 0) continue;  // the band reaches down to zero frequency
    EXPECT_NEAR(reflectionAt(s.za, s.zb, s.line, edge), limit, 1e-9) << edge;
  }
  EXPECT_GT(reflectionAt(s.za, s.zb, s.line, band->highRatio * (1 + 1e-6)), limit);
  if (band->lowRatio > 0) {
    EXPECT_GT(reflectionAt(s.za, s.zb, s.line, band->lowRatio * (1 - 1e-6)), limit);
  }
}

// Sections of the design rule: Z0^2 = (A(C^2 + D^2) - C(A^2 + B^2)) / (C - A),
// tan t = Z0 (C - A) / (C B - D A), folded into 0 to 180 degrees.
Section designed(const char* name, Impedance za, Impedance zb) {
  const double a = za.real(), b = za.imag(), c = zb.real(), d = zb.imag();
  const double z0 = std::sqrt((a * (c * c + d * d) - c * (a * a + b * b)) / (c - a));
  double t = std::atan2(z0 * (c - a), c * b - d * a);
  if (t < 0) t += pi;
  return {name, za, zb, {z0, t}};
}

INSTANTIATE_TEST_SUITE_P(
    Sections, BandEdges,
    ::testing::Values(designed("input_network_example", {50, 0}, {10, 15}),
                      designed("output_network_example", {50, 0}, {100, 90}),
                      designed("interstage_example", {50, 50}, {10, 10}),
                      designed("complex_both_ends", {30, -20}, {10, 15}),
                      // A short section whose band reaches down to zero frequency,
                      // and the same section half a wavelength longer.
                      Section{"band_from_zero_frequency", {50, 0}, {60, 0}, {100, 0.2}},
                      Section{"half_a_wave_longer", {50, 0}, {60, 0}, {100, pi + 0.2}},
                      // Off the design rule, still inside the limit at f0.
                      Section{"detuned_quarter_wave", {50, 0}, {100, 0}, {70.7, 1.6}}),
    [](const ::testing::TestParamInfo<Section>& info) { return std::string(info.param.name); });

TEST(MatchBand, NoBandWhenTheDesignFrequencyIsOutsideTheLimit) {
  EXPECT_FALSE(matchBand(50, 100, {50, pi / 2}, limit).has_value());
}

TEST(MatchBand, NoUpperEdgeWhenNoLengthLeavesTheLimit) {
  // Zb within the limit of Za already: no length of a Za line can spoil it.
  const std::optional<FrequencyBand> band = matchBand(50, {55, 2}, {50, pi / 3}, limit);
  ASSERT_TRUE(band.has_value());
  EXPECT_EQ(band->lowRatio, 0);
  EXPECT_TRUE(std::isinf(band->highRatio));
}

TEST(MatchBand, ASectionOfNoLengthIsTheSameAtEveryFrequency) {
  const std::optional<FrequencyBand> band = matchBand(50, 52, {70, 0}, limit);
  ASSERT_TRUE(band.has_value());
  EXPECT_EQ(band->lowRatio, 0);
  EXPECT_TRUE(std::isinf(band->highRatio));
  EXPECT_FALSE(matchBand(50, 100, {70, 0}, limit).has_value());
}

}  // namespace
}  // namespace msmatch
