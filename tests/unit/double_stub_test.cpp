// The double-stub synthesis: the forbidden region's bound (2 / Z0 at an
// eighth of a wave for a Za of Z0, the same at three eighths), the remedy
// of a series line from Zb, the ends it is not designed for, and a seeded
// sweep of the plane in which every solution's ideal cascade, evaluated by
// the network layer, must present conj(Za).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "impedance_plane.h"
#include "line_theory/transmission_line.h"
#include "network/board_layout.h"
#include "network/evaluator.h"
#include "network/network_check.h"
#include "stub/double_stub.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

Impedance presented(const DoubleStubDesign& design, const DoubleStubSolution& solution) {
  return network::Evaluator::ideal(doubleStubCascade(design, solution, 1)).inputImpedance(1);
}

double presentedError(const DoubleStubDesign& design, const DoubleStubSolution& solution) {
  return std::abs(presented(design, solution) - std::conj(design.za)) / std::abs(design.za);
}

// How far the presented impedance moves, relative to |Za|, when one length
// (the series line, either stub) moves by one step of the double it is
// held in: near a stub's pole one such step is worth more than 1e-9, and no
// length written as a double presents conj(Za) more closely than that.
double lengthStepSensitivity(const DoubleStubDesign& design, const DoubleStubSolution& solution) {
  const Impedance here = presented(design, solution);
  double largest = 0;
  for (int which : {0, 1, 2}) {
    for (double towards : {0.0, 1.0}) {
      DoubleStubDesign movedDesign = design;
      DoubleStubSolution moved = solution;
      double& length = which == 0   ? movedDesign.lineWavelengths
                       : which == 1 ? moved.firstStubWavelengths
                                    : moved.secondStubWavelengths;
      length = std::nextafter(length, towards);
      largest =
          std::fmax(largest, std::abs(presented(movedDesign, moved) - here) / std::abs(design.za));
    }
  }
  return largest;
}

// The conductance Zb gives at the first stub, through the design's series line.
double conductanceAtFirstStub(const DoubleStubDesign& design) {
  const Impedance z =
      inputImpedance(design.zb, {design.lineImpedanceOhms, 2 * pi * design.lineWavelengths});
  return (1.0 / z).real();
}

double boundOf(Impedance za, double z0, double spacing) {
  const double s = std::sin(2 * pi * spacing);
  return 1 / (z0 * z0 * (1.0 / za).real() * s * s);
}

// Every solution presents conj(Za) within a relative 1e-9 (or two steps of
// a length where one is worth more); eight solutions, four where the roots
// meet, each pair of ends once per root; lengths in [0, 0.5); the
// recommended has the shortest stubs.
void expectSolutionsPresentTheMatch(const DoubleStubDesign& design) {
  const auto where = testing::Message() << "Za " << design.za << ", Zb " << design.zb << ", d "
                                        << design.spacingWavelengths;
  ASSERT_EQ(design.verdict, StubVerdict::designed) << where;
  ASSERT_TRUE(design.solutions.size() == 8 || design.solutions.size() == 4) << where;
  const auto total = [](const DoubleStubSolution& s) {
    return s.firstStubWavelengths + s.secondStubWavelengths;
  };
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    const DoubleStubSolution& s = design.solutions[i];
    EXPECT_LE(presentedError(design, s), std::fmax(1e-9, 2 * lengthStepSensitivity(design, s)))
        << where << ", solution " << i;
    EXPECT_EQ(s.firstEnd, i % 4 < 2 ? StubEnd::open : StubEnd::shorted) << where << i;
    EXPECT_EQ(s.secondEnd, i % 2 == 0 ? StubEnd::open : StubEnd::shorted) << where << i;
    for (double length : {s.firstStubWavelengths, s.secondStubWavelengths}) {
      EXPECT_GE(length, 0) << where << i;
      EXPECT_LT(length, 0.5) << where << i;
    }
    EXPECT_LE(total(design.solutions[design.recommended]), total(s)) << where;
  }
  EXPECT_GE(design.lineWavelengths, 0) << where;
  EXPECT_LT(design.lineWavelengths, 0.5) << where;
  // Out of the region, with the margin, at the first stub.
  EXPECT_LE(conductanceAtFirstStub(design),
            boundOf(design.za, design.impedanceOhms, design.spacingWavelengths) * (1 + 1e-9))
      << where;
}

// Za = Z0 = 50 ohm: the bound is 1 / (Z0^2 (1 / Z0) sin^2(45 deg)) = 2 / Z0
// = 0.04 S, at an eighth of a wave and at three eighths. A 30 ohm Zb
// (0.0333 S) is designed with no series line; a 20 ohm one (0.05 S) is
// forbidden and gets the shortest line that brings its conductance to the
// bound over the margin, 0.032 S.
TEST(DoubleStub, TheForbiddenRegionAndItsRemedy) {
  for (double spacing : {0.125, 0.375}) {
    const DoubleStubDesign allowed = designDoubleStub({{50, 0}, {30, 0}, {}, spacing});
    expectSolutionsPresentTheMatch(allowed);
    EXPECT_FALSE(allowed.forbidden.has_value());
    EXPECT_EQ(allowed.lineWavelengths, 0);

    const DoubleStubDesign moved = designDoubleStub({{50, 0}, {20, 0}, {}, spacing});
    ASSERT_TRUE(moved.forbidden.has_value()) << spacing;
    EXPECT_NEAR(moved.forbidden->largestConductanceSiemens, 0.04, 1e-15) << spacing;
    EXPECT_NEAR(moved.forbidden->loadConductanceSiemens, 0.05, 1e-15) << spacing;
    expectSolutionsPresentTheMatch(moved);
    EXPECT_EQ(moved.lineImpedanceOhms, 50);
    EXPECT_NEAR(conductanceAtFirstStub(moved), 0.04 / forbiddenMargin, 1e-12) << spacing;
    // The shortest such line: any shorter one leaves the conductance above.
    for (double fraction : {0.25, 0.5, 0.9, 0.999}) {
      DoubleStubDesign shorter = moved;
      shorter.lineWavelengths *= fraction;
      EXPECT_GT(conductanceAtFirstStub(shorter), 0.04 / forbiddenMargin) << fraction;
    }
  }
}

// Where no length of the design's line moves the load out (a 1 ohm Za
// against a 50 ohm Zb on 50 ohm lines: the bound is 0.0008 S, a 50 ohm line
// holds 0.02 S everywhere), the series line takes a higher impedance that
// does, given or not the impedance of the rest.
TEST(DoubleStub, ALoadNoLineOfTheImpedanceMovesOut) {
  for (const std::optional<double> z0 : {std::optional<double>(), std::optional<double>(50.0)}) {
    const DoubleStubDesign design = designDoubleStub({{1, 0}, {50, 0}, z0, 0.125});
    ASSERT_TRUE(design.forbidden.has_value());
    EXPECT_NEAR(design.forbidden->largestConductanceSiemens, 0.0008, 1e-16);
    expectSolutionsPresentTheMatch(design);
    EXPECT_GT(design.lineImpedanceOhms, 50);
    EXPECT_EQ(design.impedanceOhms, 50);
    EXPECT_NEAR(conductanceAtFirstStub(design), 0.0008 / forbiddenMargin, 1e-15);
  }
}

TEST(DoubleStub, RefusesEndsItIsNotDesignedFor) {
  struct Case {
    Impedance za, zb;
    StubVerdict verdict;
  };
  for (const Case& c : {Case{{-5, 0}, {50, 0}, StubVerdict::endNotPassive},
                        Case{{50, 0}, {0, 30}, StubVerdict::endWithoutResistance},
                        Case{{0.01, 20}, {50, 0}, StubVerdict::endQTooHigh}}) {
    const DoubleStubDesign design = designDoubleStub({c.za, c.zb, {}, 0.125});
    EXPECT_EQ(design.verdict, c.verdict) << c.za << " " << c.zb;
    EXPECT_TRUE(design.solutions.empty());
  }
  EXPECT_EQ(designDoubleStub({50, 20, -3.0, 0.125}).verdict, StubVerdict::impedanceNotPositive);
}

// Over the plane: each pair at an eighth of a wave and at a spacing drawn
// from 0.02 to 0.48, with 50 ohm or drawn impedances. A pair is forbidden
// exactly when Zb's conductance is above the bound worked out here, and
// then the remedy's line is there (of a higher impedance where the
// design's cannot do it) and the match presented.
TEST(DoubleStub, PresentsConjZaOverASeededSweepOfThePlane) {
  std::mt19937_64 random(31);
  sweep::ImpedancePlane plane(random);
  int designed = 0;
  int remedied = 0;
  int newLineImpedance = 0;
  const auto qAbove = [](Impedance z) { return std::abs(z.imag()) > maximumEndQ * z.real(); };
  for (int pairs = 0; pairs < 20000;) {
    const Impedance za = plane.impedance();
    const Impedance zb = plane.impedance();
    if (qAbove(za) || qAbove(zb)) continue;
    ++pairs;
    const bool drawnImpedance = plane.unit() < 0.5;
    const std::optional<double> z0 =
        drawnImpedance ? std::optional<double>(10 + 190 * plane.unit()) : std::nullopt;
    const double drawnSpacing = 0.02 + 0.46 * plane.unit();
    for (double spacing : {0.125, drawnSpacing}) {
      const DoubleStubDesign design = designDoubleStub({za, zb, z0, spacing});
      const auto where = testing::Message() << "Za " << za << ", Zb " << zb << ", d " << spacing;
      const double bound = boundOf(za, z0.value_or(50), spacing);
      const double load = (1.0 / zb).real();
      if (std::abs(load / bound - 1) < 1e-9) continue;  // on the bound: either answer
      EXPECT_EQ(design.forbidden.has_value(), load > bound) << where;
      expectSolutionsPresentTheMatch(design);
      ++designed;
      if (design.forbidden) {
        ++remedied;
        EXPECT_GT(design.lineWavelengths, 0) << where;
        if (design.lineImpedanceOhms != design.impedanceOhms) ++newLineImpedance;
      } else {
        EXPECT_EQ(design.lineWavelengths, 0) << where;
        EXPECT_EQ(design.lineImpedanceOhms, design.impedanceOhms) << where;
      }
    }
  }
  // Both kinds of load are met in numbers.
  EXPECT_GT(remedied, 1000);
  EXPECT_LT(remedied, designed - 2000);
  EXPECT_GT(newLineImpedance, 100);
}

// Laid out on a common board at 4 GHz, each solution whose strips are all
// drawn presents the match to at least 40 dB under the board model, where
// every strip has the impedance and electrical length of its ideal line at
// the design frequency; the lengths on the board are those of the guide.
TEST(DoubleStub, LaidOutOnTheBoardEverySolutionReaches40Db) {
  const board::Board board{2.55, 0.031, 0.0014};
  int drawn = 0;
  for (const auto& [za, zb] : {std::pair<Impedance, Impedance>{{50, 0}, {20, 0}},
                               {{50, 0}, {60, -80}},
                               {{12, 30}, {50, 0}},
                               {{1, 0}, {50, 0}}}) {
    const DoubleStubDesign design = designDoubleStub({za, zb, {}, 0.125});
    ASSERT_EQ(design.verdict, StubVerdict::designed);
    for (const DoubleStubSolution& solution : design.solutions) {
      const network::BoardLayout laid = network::layOutOnBoard(
          doubleStubCascade(design, solution, 4), board, network::stubBandSearch);
      ASSERT_EQ(laid.strips.size(), 4u);
      if (!laid.check) continue;
      ++drawn;
      EXPECT_GE(laid.check->returnLossDb, 40) << "Za " << za << ", Zb " << zb;
    }
  }
  // The 1 ohm Za's series line of a high impedance may be too narrow to draw.
  EXPECT_GE(drawn, 24);
}

}  // namespace
}  // namespace msmatch::stub
