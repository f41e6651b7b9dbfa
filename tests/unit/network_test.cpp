// The network layer: the evaluator's two roads (the impedance carried from
// Zb element by element, and the chain matrices of the S-parameters) against
// each other for every kind of element, the ideal lengths over frequency,
// the board's figures against the board model's own, and the band finder
// against the closed form of a section and at the ends of its span.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "board/board_model.h"
#include "line_theory/transmission_line.h"
#include "network/band_finder.h"
#include "network/evaluator.h"
#include "network/network.h"
#include "network/network_check.h"

namespace msmatch::network {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double limit = 0.2;  // VSWR 1.5

Network networkOf(Impedance za, Impedance zb, std::vector<Element> elements) {
  return {"test", za, zb, 2, std::move(elements)};
}

// With Zb the reference resistance, the impedance at port 1 is
// R (1 + S11) / (1 - S11); and a lossless reciprocal two-port has S12 = S21
// and |S11|^2 + |S21|^2 = 1. An element in the wrong place of the chain or
// with the wrong sign of its immittance breaks one of them.
TEST(Evaluator, ChainMatricesAgreeWithTheImpedanceCarriedFromZb) {
  const double r = 50;
  const std::vector<std::vector<Element>> cascades = {
      {seriesLine(70, 0.9)},
      {shuntStub(StubEnd::open, 40, 0.7)},
      {shuntStub(StubEnd::shorted, 90, 2.1)},
      {seriesInductor(3e-9)},
      {seriesCapacitor(1.5e-12)},
      {shuntInductor(4e-9)},
      {shuntCapacitor(0.8e-12)},
      {seriesLine(30, 0.4), shuntStub(StubEnd::open, 60, 1.2), seriesInductor(2e-9),
       shuntCapacitor(1e-12), seriesLine(110, 2.6), shuntStub(StubEnd::shorted, 45, 0.3),
       seriesCapacitor(2e-12), shuntInductor(6e-9)},
  };
  for (const std::vector<Element>& elements : cascades) {
    const Evaluator ideal = Evaluator::ideal(networkOf({20, 5}, r, elements));
    for (const double f : {0.3, 2.0, 5.7}) {
      const SParameters s = ideal.sParameters(f, r);
      const Impedance fromChain = r * (1.0 + s.s11) / (1.0 - s.s11);
      const Impedance carried = ideal.inputImpedance(f);
      EXPECT_LT(std::abs(fromChain - carried), 1e-9 * std::abs(carried) + 1e-12)
          << elements.size() << " elements at " << f << " GHz";
      EXPECT_LT(std::abs(s.s12 - s.s21), 1e-12);
      EXPECT_NEAR(std::norm(s.s11) + std::norm(s.s21), 1, 1e-12);
    }
  }
}

// Each lumped part against its textbook immittance at 2 GHz.
TEST(Evaluator, LumpedPartsAreTheirReactances) {
  const double w = 2 * pi * 2e9;
  const Impedance zb{30, -10};
  const Impedance j{0, 1};
  const struct {
    Element element;
    Impedance expected;
  } cases[] = {
      {seriesInductor(3e-9), zb + j * w * 3e-9},
      {seriesCapacitor(2e-12), zb - j / (w * 2e-12)},
      {shuntInductor(5e-9), 1.0 / (1.0 / zb - j / (w * 5e-9))},
      {shuntCapacitor(1e-12), 1.0 / (1.0 / zb + j * w * 1e-12)},
  };
  for (const auto& c : cases) {
    const Impedance shown = Evaluator::ideal(networkOf(50, zb, {c.element})).inputImpedance(2);
    EXPECT_LT(std::abs(shown - c.expected), 1e-12 * std::abs(c.expected))
        << elementWord(c.element.kind);
  }
}

// Port 1 is the Za end: a series inductor at the Za end of a line is seen
// directly by port 1, not through the line.
TEST(Evaluator, CascadeRunsFromZbToZa) {
  const double w = 2 * pi * 2e9;
  const Impedance zb{30, -10};
  const Evaluator ideal =
      Evaluator::ideal(networkOf(50, zb, {seriesLine(70, 0.9), seriesInductor(3e-9)}));
  const Impedance expected = inputImpedance(zb, {70, 0.9}) + Impedance{0, w * 3e-9};
  EXPECT_LT(std::abs(ideal.inputImpedance(2) - expected), 1e-12 * std::abs(expected));
  // Terminated in the reference, S22 looks into the Zb end: through the
  // line first.
  const SParameters s = ideal.sParameters(2, 50);
  const Impedance fromPort2 = 50.0 * (1.0 + s.s22) / (1.0 - s.s22);
  const Impedance expected2 = inputImpedance(50.0 + Impedance{0, w * 3e-9}, {70, 0.9});
  EXPECT_LT(std::abs(fromPort2 - expected2), 1e-9 * std::abs(expected2));
}

TEST(Evaluator, IdealLengthsGrowWithTheFrequency) {
  const Impedance zb{12, 40};
  const Evaluator ideal = Evaluator::ideal(networkOf(50, zb, {seriesLine(65, 1.1)}));
  // At the design frequency exactly the element's own length.
  EXPECT_EQ(ideal.inputImpedance(2), inputImpedance(zb, {65, 1.1}));
  EXPECT_LT(std::abs(ideal.inputImpedance(5) - inputImpedance(zb, {65, 1.1 * 2.5})), 1e-12 * 100);
  EXPECT_EQ(ideal.inputImpedance(0), zb);
  // A short stub of no length shorts the Za end.
  const Evaluator shorted =
      Evaluator::ideal(networkOf(50, zb, {shuntStub(StubEnd::shorted, 50, 0.5)}));
  EXPECT_EQ(shorted.inputImpedance(0), Impedance(0, 0));
}

// Every strip on the board is the board model's own strip at each frequency,
// the frequency's terms shared between the strips; zero frequency needs no
// evaluation.
TEST(Evaluator, StripsOnTheBoardAreTheBoardModels) {
  const board::Board board{3.38, 0.02, 0.0014};
  Network drawn = networkOf(
      50, {25, 30}, {seriesLine(0, 0), shuntStub(StubEnd::open, 0, 0), seriesInductor(1e-9)});
  drawn.elements[0].strip = DrawnStrip{0.045, 0.3};
  drawn.elements[1].strip = DrawnStrip{0.012, 0.17};
  const Evaluator onBoard = Evaluator::onBoard(drawn, board);
  for (const double f : {0.5, 7.0, 31.0}) {
    const ElementsAt at = onBoard.at(f);
    for (std::size_t i = 0; i < 2; ++i) {
      const board::LineFigures model =
          board::boardLine(drawn.elements[i].strip->widthIn, board, f).atFrequency;
      EXPECT_EQ(at.lines[i].characteristicImpedance, model.impedanceOhms) << f;
      const double turns = drawn.elements[i].strip->lengthIn * f *
                           std::sqrt(model.effectivePermittivity) / board::lightInchGhz;
      EXPECT_NEAR(at.lines[i].electricalLengthRad, 2 * pi * turns, 1e-14 * turns);
    }
  }
  EXPECT_EQ(onBoard.modelEvaluations(), 3);
  EXPECT_LT(std::abs(onBoard.inputImpedance(0) - drawn.zb), 1e-12 * std::abs(drawn.zb));
  EXPECT_EQ(onBoard.modelEvaluations(), 3);
}

struct SectionCase {
  Impedance za, zb;
  UniformSection section;
};

// The single section that matches: Z0^2 = (A(C^2 + D^2) - C(A^2 + B^2)) /
// (C - A), tan t = Z0 (C - A) / (C B - D A), folded into 0 to 180 degrees.
SectionCase matched(Impedance za, Impedance zb) {
  const double a = za.real(), b = za.imag(), c = zb.real(), d = zb.imag();
  const double z0 = std::sqrt((a * (c * c + d * d) - c * (a * a + b * b)) / (c - a));
  double t = std::atan2(z0 * (c - a), c * b - d * a);
  if (t < 0) t += pi;
  return {za, zb, {z0, t}};
}

// A section cut in two has no closed form as a cascade: the numeric edges
// against the closed form of the whole, within each search's tolerance.
TEST(BandFinder, FindsTheClosedFormBandOfASectionCutInTwo) {
  const SectionCase cases[] = {
      matched(50, 100),  // the quarter-wave transformer
      matched(50, {10, 15}),
      matched({50, 50}, {10, 10}),
      matched({30, -20}, {10, 15}),
      {{50, 0}, {60, 0}, {100, 0.2}},  // reaches down to zero frequency
      {{50, 0}, {60, 0}, {100, pi + 0.2}},
      {{50, 0}, {100, 0}, {70.7, 1.6}},
  };
  for (const SectionCase& c : cases) {
    const double z0 = c.section.characteristicImpedance;
    const double t = c.section.electricalLengthRad;
    const std::optional<FrequencyBand> exact = matchBand(c.za, c.zb, c.section, limit);
    ASSERT_TRUE(exact.has_value());
    const Evaluator cut =
        Evaluator::ideal(networkOf(c.za, c.zb, {seriesLine(z0, 0.3 * t), seriesLine(z0, 0.7 * t)}));
    for (const BandSearch search : {stubBandSearch, boardSectionBandSearch}) {
      const NetworkCheck checked = checkNetwork(cut, search);
      ASSERT_TRUE(checked.check.band.has_value()) << c.zb;
      const double tolerance = search.edgeToleranceRatio * 2 + 1e-13;
      EXPECT_NEAR(checked.check.band->lowGhz / 2, exact->lowRatio, tolerance) << c.zb;
      EXPECT_NEAR(checked.check.band->highGhz / 2, exact->highRatio, tolerance) << c.zb;
    }
  }
}

TEST(BandFinder, EndsOfTheSpanAndNoBand) {
  // Matched at every frequency: from zero with no upper edge.
  const NetworkCheck everywhere = checkNetwork(
      Evaluator::ideal(networkOf(50, 50, {seriesLine(50, 1), shuntStub(StubEnd::open, 50, 0)})),
      stubBandSearch);
  ASSERT_TRUE(everywhere.check.band.has_value());
  EXPECT_EQ(everywhere.check.band->lowGhz, 0);
  EXPECT_TRUE(std::isinf(everywhere.check.band->highGhz));
  // Outside the limit at the design frequency: no band, and none sought.
  const NetworkCheck outside = checkNetwork(
      Evaluator::ideal(networkOf(50, 200, {seriesLine(50, 1), shuntStub(StubEnd::open, 50, 0)})),
      stubBandSearch);
  EXPECT_FALSE(outside.check.band.has_value());
  EXPECT_EQ(outside.band.lowEdgeEvaluations + outside.band.highEdgeEvaluations, 0);
  // A design frequency of no size or sign to scale the search by: no band
  // sought (a negative one once scanned for ever).
  for (const double f0 : {-4.0, 0.0, std::numeric_limits<double>::infinity()}) {
    Network reversed =
        networkOf(50, {10, -20}, {seriesLine(50, 0.2), shuntStub(StubEnd::open, 50, 0.9)});
    reversed.frequencyGhz = f0;
    EXPECT_FALSE(checkNetwork(Evaluator::ideal(reversed), stubBandSearch).band.band) << f0;
  }
}

// Edges that the scan's largest steps (an eighth of the design frequency
// here) would pass: the spike of reflection around an open stub's
// resonance, two thousandths of the design frequency wide (a stub of a high
// impedance on a matched line), and a rise through the limit between the
// last step and the ceiling (a shunt capacitor, past a line long enough to
// make the steps miss twice the design frequency).
TEST(BandFinder, FindsTheEdgesThatItsStepsWouldPass) {
  struct EdgeCase {
    std::vector<Element> elements;
    double edgeGhz;  // the upper edge, near enough to tell it from any other
  };
  const double f0 = 2;
  // tan(t) / 1e5 S against 1 / 50 S: the reflection passes the limit within
  // about 1 / 800 rad of the resonance, at 1.3 f0.
  const double resonant = pi / 2 / 1.3;
  // The capacitor's reflection x / sqrt(4 + x^2), x = w C 50, reaches the
  // limit at 1.99 f0.
  const double farads = 0.2 * 2 / std::sqrt(1 - 0.04) / (2 * pi * 1.99 * f0 * 1e9 * 50);
  const std::vector<EdgeCase> cases = {
      {{seriesLine(50, 1), shuntStub(StubEnd::open, 1e5, resonant)}, 1.3 * f0},
      {{seriesLine(50, 4), shuntCapacitor(farads)}, 1.99 * f0},
  };
  for (const EdgeCase& c : cases) {
    const Evaluator evaluator = Evaluator::ideal(networkOf(50, 50, c.elements));
    const NetworkCheck checked = checkNetwork(evaluator, stubBandSearch);
    ASSERT_TRUE(checked.check.band.has_value()) << c.edgeGhz;
    const double high = checked.check.band->highGhz;
    EXPECT_NEAR(high, c.edgeGhz, 0.01 * f0);
    EXPECT_LE(evaluator.reflection(high - 1e-10 * f0), limit) << c.edgeGhz;
    EXPECT_GT(evaluator.reflection(high + 1e-10 * f0), limit) << c.edgeGhz;
  }
}

// The ideal section's band is the closed form itself, bit for bit.
TEST(BandFinder, TheIdealSectionsBandIsItsClosedForm) {
  const SectionCase c = matched({30, -20}, {10, 15});
  const NetworkCheck checked = checkNetwork(
      Evaluator::ideal(networkOf(
          c.za, c.zb,
          {seriesLine(c.section.characteristicImpedance, c.section.electricalLengthRad)})),
      boardSectionBandSearch);
  const std::optional<FrequencyBand> exact = matchBand(c.za, c.zb, c.section, limit);
  ASSERT_TRUE(exact && checked.check.band);
  EXPECT_EQ(checked.check.band->lowGhz, 2 * exact->lowRatio);
  EXPECT_EQ(checked.check.band->highGhz, 2 * exact->highRatio);
  EXPECT_EQ(checked.band.lowEdgeEvaluations, 0);
}

}  // namespace
}  // namespace msmatch::network
