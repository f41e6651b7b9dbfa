// The lumped L section: both solutions of the hand-worked case, the side
// that cannot match left out, and a seeded sweep of the plane in which
// every solution's cascade, evaluated by the network layer, presents
// conj(Za) with the loaded Q of its node.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "impedance_plane.h"
#include "lumped/l_section.h"
#include "network/evaluator.h"

namespace msmatch::lumped {
namespace {

using network::ElementKind;

constexpr double pi = std::numbers::pi;

Impedance presented(const LSection& section) {
  return network::Evaluator::ideal(section.network).inputImpedance(section.network.frequencyGhz);
}

// A 50 ohm Zb to Za = 10 + j15 ohm at 4 GHz, so that the network shows
// 10 - j15 ohm. By hand: a shunt part at Zb must turn 0.02 S to a point of
// resistance 10 ohm, 0.02 / (0.02^2 + B^2) = 10, B = +-0.04 S; the node is
// then 1 / (0.02 -+ j0.04) = 10 +- j20 ohm (Q = 2), and the series part
// brings its reactance to -15 ohm: -35 or +5 ohm. At w = 2 pi 4e9 rad/s:
//   node 10 + j20: shunt inductor 1 / (0.04 w) = 0.994718 nH,
//                  series capacitor 1 / (35 w) = 1.136821 pF;
//   node 10 - j20: shunt capacitor 0.04 / w = 1.591549 pF,
//                  series inductor 5 / w = 0.198944 nH.
// A series part at Zb cannot do it: 50 ohm is above 1 / Ga = 32.5 ohm.
TEST(LSection, BothSolutionsOfTheHandWorkedCase) {
  const LSectionDesign design = designLSection({10, 15}, {50, 0}, 4);
  ASSERT_FALSE(design.refusal.has_value());
  ASSERT_EQ(design.solutions.size(), 2u);
  const double w = 2 * pi * 4e9;
  struct Expected {
    ElementKind shunt, series;
    double shuntValue, seriesValue;  // henries or farads
  };
  const Expected expected[] = {
      {ElementKind::shuntCapacitor, ElementKind::seriesInductor, 0.04 / w, 5 / w},
      {ElementKind::shuntInductor, ElementKind::seriesCapacitor, 1 / (0.04 * w), 1 / (35 * w)},
  };
  EXPECT_NEAR(expected[0].shuntValue, 1.591549e-12, 1e-18);
  EXPECT_NEAR(expected[0].seriesValue, 0.198944e-9, 1e-15);
  EXPECT_NEAR(expected[1].shuntValue, 0.994718e-9, 1e-15);
  EXPECT_NEAR(expected[1].seriesValue, 1.136821e-12, 1e-18);
  for (std::size_t i = 0; i < 2; ++i) {
    const LSection& section = design.solutions[i];
    const std::vector<network::Element>& parts = section.network.elements;
    EXPECT_EQ(section.network.kind, "lumped");
    EXPECT_NEAR(section.loadedQ, 2, 1e-12) << i;
    ASSERT_EQ(parts.size(), 2u) << i;
    EXPECT_EQ(parts[0].kind, expected[i].shunt) << i;
    EXPECT_EQ(parts[1].kind, expected[i].series) << i;
    const auto value = [](const network::Element& part) {
      return part.henries > 0 ? part.henries : part.farads;
    };
    EXPECT_NEAR(value(parts[0]) / expected[i].shuntValue, 1, 1e-12) << i;
    EXPECT_NEAR(value(parts[1]) / expected[i].seriesValue, 1, 1e-12) << i;
    EXPECT_LE(std::abs(presented(section) - Impedance{10, -15}) / std::abs(Impedance{10, 15}),
              1e-12)
        << i;
  }
}

// Zb = 50 ohm to Za = 50 + j20: on the shunt side Ra is exactly |Zb|^2 /
// Rb, its root zero, and the match a series capacitor of -20 ohm alone;
// the series side's node 50 - j20 gives the same capacitor with no shunt
// part, listed once, and its node 50 + j20 an inductor of 20 ohm with a
// shunt capacitor of 40 / 2900 S. Ends it is not designed for are refused.
TEST(LSection, ARootOfZeroAndTheEndsItIsNotDesignedFor) {
  const LSectionDesign design = designLSection({50, 20}, {50, 0}, 2);
  ASSERT_FALSE(design.refusal.has_value());
  ASSERT_EQ(design.solutions.size(), 2u);
  const double w = 2 * pi * 2e9;
  const std::vector<network::Element>& one = design.solutions[0].network.elements;
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].kind, ElementKind::seriesCapacitor);
  EXPECT_NEAR(one[0].farads * 20 * w, 1, 1e-12);
  EXPECT_NEAR(design.solutions[0].loadedQ, 0, 1e-12);
  const std::vector<network::Element>& two = design.solutions[1].network.elements;
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].kind, ElementKind::seriesInductor);
  EXPECT_NEAR(two[0].henries * w / 20, 1, 1e-12);
  EXPECT_EQ(two[1].kind, ElementKind::shuntCapacitor);
  EXPECT_NEAR(two[1].farads * w * 2900 / 40, 1, 1e-12);
  EXPECT_NEAR(design.solutions[1].loadedQ, 0.4, 1e-12);
  for (const LSection& section : design.solutions) {
    EXPECT_LE(std::abs(presented(section) - Impedance{50, -20}) / std::abs(Impedance{50, 20}),
              1e-12);
  }
  EXPECT_EQ(designLSection({-5, 0}, {50, 0}, 1).refusal, network::EndRefusal::notPassive);
  EXPECT_EQ(designLSection({50, 0}, {0, 10}, 1).refusal, network::EndRefusal::withoutResistance);
  EXPECT_EQ(designLSection({0.01, 20}, {50, 0}, 1).refusal, network::EndRefusal::qTooHigh);
}

// Over the plane at 0.5 to 30 GHz: two or four solutions (at least one side
// is always possible), each presents conj(Za) within a relative 1e-9, its
// parts positive, and its loaded Q that of the node it makes.
TEST(LSection, PresentsConjZaOverASeededSweepOfThePlane) {
  std::mt19937_64 random(32);
  sweep::ImpedancePlane plane(random);
  const auto qAbove = [](Impedance z) {
    return std::abs(z.imag()) > network::maximumEndQ * z.real();
  };
  int bothSides = 0;
  for (int pairs = 0; pairs < 20000;) {
    const Impedance za = plane.impedance();
    const Impedance zb = plane.impedance();
    const double frequencyGhz = 0.5 + 29.5 * plane.unit();
    if (qAbove(za) || qAbove(zb)) continue;
    ++pairs;
    const auto where = testing::Message() << "Za " << za << ", Zb " << zb;
    const LSectionDesign design = designLSection(za, zb, frequencyGhz);
    ASSERT_FALSE(design.refusal.has_value()) << where;
    ASSERT_GE(design.solutions.size(), 1u) << where;
    ASSERT_LE(design.solutions.size(), 4u) << where;
    if (design.solutions.size() > 2) ++bothSides;
    for (const LSection& section : design.solutions) {
      EXPECT_LE(std::abs(presented(section) - std::conj(za)) / std::abs(za), 1e-9) << where;
      ASSERT_LE(section.network.elements.size(), 2u);
      for (const network::Element& part : section.network.elements) {
        EXPECT_GT(part.henries + part.farads, 0) << where;
      }
      // The node next to the part at Zb, seen toward Zb.
      network::Network half = section.network;
      half.elements.resize(1);
      const Impedance node = network::Evaluator::ideal(half).inputImpedance(frequencyGhz);
      if (section.network.elements.size() == 2) {
        EXPECT_NEAR(section.loadedQ, std::abs(node.imag()) / node.real(),
                    1e-9 * (1 + section.loadedQ))
            << where;
      }
    }
  }
  EXPECT_GT(bothSides, 1000);
}

}  // namespace
}  // namespace msmatch::lumped
