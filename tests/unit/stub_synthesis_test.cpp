// The single-stub synthesis: the textbook case, the closed forms of a stub
// match to a resistive Za, the edge of reach and the default rule, the
// answers for what no lossless network matches, and a seeded sweep of the
// whole impedance plane in which every solution's ideal network is
// evaluated afresh and must present conj(Za).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "impedance_plane.h"
#include "line_theory/transmission_line.h"
#include "stub/line_reach.h"
#include "stub/single_stub.h"
#include "stub/stub_network.h"
#include "stub/stub_positions.h"

namespace msmatch::stub {
namespace {

constexpr double pi = std::numbers::pi;

double presentedError(const SingleStubDesign& design, const StubSolution& solution) {
  const Impedance presented = networkInputImpedance(design.zb, sectionsOf(design, solution));
  return std::abs(presented - std::conj(design.za)) / std::abs(design.za);
}

// How far the presented impedance moves, relative to |Za|, when the
// position or the stub length moves by one step of the double it is held
// in. Where a stub cancels a large susceptance near its pole (an open stub
// close to a quarter wave, a short one close to a half), or the line's
// admittance turns fast, one such step is worth more than 1e-9: no length
// written as a double presents conj(Za) more closely than that.
double lengthStepSensitivity(const SingleStubDesign& design, const StubSolution& solution) {
  const Impedance presented = networkInputImpedance(design.zb, sectionsOf(design, solution));
  double largest = 0;
  for (bool stubLength : {false, true}) {
    for (double towards : {0.0, 1.0}) {
      StubSolution moved = solution;
      double& length = stubLength ? moved.stubWavelengths : moved.positionWavelengths;
      length = std::nextafter(length, towards);
      const Impedance there = networkInputImpedance(design.zb, sectionsOf(design, moved));
      largest = std::fmax(largest, std::abs(there - presented) / std::abs(design.za));
    }
  }
  return largest;
}

// Every solution of a designed network: the ideal network presents conj(Za)
// within a relative 1e-9 (or, where a single step of a length is worth
// more, within two such steps); positions and lengths lie in [0, 0.5); the
// solutions come as open and short at each position, ascending; the
// recommended one has the shortest total line.
void expectSolutionsPresentTheMatch(const SingleStubDesign& design) {
  ASSERT_EQ(design.verdict, StubVerdict::designed);
  ASSERT_TRUE(design.solutions.size() == 4 || design.solutions.size() == 2);
  for (std::size_t i = 0; i < design.solutions.size(); ++i) {
    const StubSolution& s = design.solutions[i];
    const auto where = testing::Message() << "Za " << design.za << ", Zb " << design.zb << ", Z0 "
                                          << design.lineImpedanceOhms << ", Zs "
                                          << design.stubImpedanceOhms << ", solution " << i;
    EXPECT_LE(presentedError(design, s), std::fmax(1e-9, 2 * lengthStepSensitivity(design, s)))
        << where;
    EXPECT_GE(s.positionWavelengths, 0) << where;
    EXPECT_LT(s.positionWavelengths, 0.5) << where;
    EXPECT_GE(s.stubWavelengths, 0) << where;
    EXPECT_LT(s.stubWavelengths, 0.5) << where;
    EXPECT_EQ(s.end, i % 2 == 0 ? StubEnd::open : StubEnd::shorted) << where;
    EXPECT_EQ(s.positionWavelengths, design.solutions[i - i % 2].positionWavelengths) << where;
    const double total = s.positionWavelengths + s.stubWavelengths;
    const StubSolution& best = design.solutions[design.recommended];
    EXPECT_LE(best.positionWavelengths + best.stubWavelengths, total) << where;
  }
  if (design.solutions.size() == 4) {
    EXPECT_LT(design.solutions[0].positionWavelengths, design.solutions[2].positionWavelengths);
  }
}

// Pozar, Microwave Engineering, 4th ed., example 5.2: ZL = 60 - j80 ohm on a
// 50 ohm line. The first position pairs with the open stub of 0.3450 and the
// short one of 0.0950, the second with 0.1550 and 0.4050. (The line's
// susceptances at the two positions are opposite, +-1.47196 / 50 S, so the
// two open stubs add up to half a wavelength, 0.344975 + 0.155025; read off a
// chart the second one is often given as 0.1551.)
TEST(SingleStub, MatchesTheTextbookCase) {
  const SingleStubDesign design = designSingleStub({{50, 0}, {60, -80}, {}, {}});
  expectSolutionsPresentTheMatch(design);
  ASSERT_EQ(design.solutions.size(), 4u);
  EXPECT_EQ(design.lineImpedanceOhms, 50);
  EXPECT_EQ(design.stubImpedanceOhms, 50);
  EXPECT_FALSE(design.lineImpedanceChosen);
  struct Expected {
    StubEnd end;
    double position;
    double stub;
  };
  const Expected expected[] = {{StubEnd::open, 0.1104, 0.3450},
                               {StubEnd::shorted, 0.1104, 0.0950},
                               {StubEnd::open, 0.2594, 0.1550},
                               {StubEnd::shorted, 0.2594, 0.4050}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(design.solutions[i].end, expected[i].end) << i;
    EXPECT_NEAR(design.solutions[i].positionWavelengths, expected[i].position, 0.5e-4) << i;
    EXPECT_NEAR(design.solutions[i].stubWavelengths, expected[i].stub, 0.5e-4) << i;
  }
  EXPECT_NEAR(design.solutions[0].stubWavelengths + design.solutions[2].stubWavelengths, 0.5,
              1e-12);
  EXPECT_NEAR(design.solutions[1].stubWavelengths + design.solutions[3].stubWavelengths, 0.5,
              1e-12);
  // The short stub at the first position: 0.2054 wavelengths in all.
  EXPECT_EQ(design.recommended, 1u);
}

// The closed forms of the same textbook for a load ZL = R + jX matched to
// the line's own impedance: tan(beta d) = (X +- sqrt(R ((Z0 - R)^2 + X^2)
// / Z0)) / (R - Z0), and at that position the line's susceptance
//   B = (R^2 t - (Z0 - X t)(X + Z0 t)) / (Z0 (R^2 + (X + Z0 t)^2)),
// which an open stub cancels with tan(beta l) = -B Z0 and a short one with
// cot(beta l) = B Z0.
TEST(SingleStub, MeetsTheClosedFormsOfAMatchToTheLine) {
  const double z0 = 50;
  const auto wavelengthsOfAngle = [](double angle) {
    return (angle < 0 ? angle + pi : angle) / (2 * pi);
  };
  for (const Impedance zl : {Impedance{60, -80}, Impedance{10, 15}, Impedance{250, 300},
                             Impedance{20, -5}, Impedance{1, 200}, Impedance{400, 0}}) {
    const double r = zl.real();
    const double x = zl.imag();
    std::vector<std::vector<double>> expected;  // position, open stub, short stub
    for (double sign : {1.0, -1.0}) {
      const double t = (x + sign * std::sqrt(r * ((z0 - r) * (z0 - r) + x * x) / z0)) / (r - z0);
      const double b =
          (r * r * t - (z0 - x * t) * (x + z0 * t)) / (z0 * (r * r + (x + z0 * t) * (x + z0 * t)));
      expected.push_back({wavelengthsOfAngle(std::atan(t)), wavelengthsOfAngle(std::atan(-b * z0)),
                          wavelengthsOfAngle(std::atan(1 / (b * z0)))});
    }
    if (expected[1][0] < expected[0][0]) std::swap(expected[0], expected[1]);

    const SingleStubDesign design = designSingleStub({z0, zl, {}, {}});
    expectSolutionsPresentTheMatch(design);
    ASSERT_EQ(design.solutions.size(), 4u) << zl;
    for (std::size_t i = 0; i < 4; ++i) {
      const StubSolution& s = design.solutions[i];
      EXPECT_NEAR(s.positionWavelengths, expected[i / 2][0], 1e-12) << zl << " solution " << i;
      EXPECT_NEAR(s.stubWavelengths, expected[i / 2][s.end == StubEnd::open ? 1 : 2], 1e-12)
          << zl << " solution " << i;
    }
  }
}

// Between two resistances the edge of reach is the quarter-wave
// transformer's sqrt(Ra Rb): there the single position is a quarter wave
// from Zb and the line alone matches. Line impedances on the near side of it
// (below for Rb > Ra, above for Rb < Ra) reach.
TEST(LineReach, TheEdgeBetweenResistancesIsTheQuarterWaveTransformer) {
  for (const auto& [ra, rb] : {std::pair{10.0, 1000.0}, std::pair{1000.0, 10.0},
                               std::pair{50.0, 3.0}, std::pair{0.5, 7.0}}) {
    const std::optional<ReachEdge> edge = reachEdge(ra, rb);
    ASSERT_TRUE(edge.has_value()) << ra << " to " << rb;
    EXPECT_NEAR(edge->impedanceOhms / std::sqrt(ra * rb), 1, 1e-14) << ra << " to " << rb;
    EXPECT_EQ(edge->reachesAbove, rb < ra) << ra << " to " << rb;
    const double z0 = std::sqrt(ra * rb);
    // One position, or two that a rounding of the edge keeps apart.
    const std::vector<double> positions = stubPositionsWavelengths(ra, rb, z0);
    ASSERT_FALSE(positions.empty()) << ra << " to " << rb;
    for (double position : positions) EXPECT_NEAR(position, 0.25, 1e-6) << ra << " to " << rb;
    const SingleStubDesign design = designSingleStub({ra, rb, z0, {}});
    expectSolutionsPresentTheMatch(design);
    // The open stub: none, or half a wavelength less a rounding. (On the
    // edge the position, and so the susceptance left, is held only to about
    // the square root of the rounding.)
    const double open = design.solutions[0].stubWavelengths;
    EXPECT_NEAR(std::fmin(open, 0.5 - open), 0, 1e-6) << ra << " to " << rb;
  }
  // Equal resistances, or Zb already conj(Za)'s conductance: every line reaches.
  EXPECT_FALSE(reachEdge(50, 50).has_value());
  EXPECT_FALSE(reachEdge({50, 0}, {50, 80}).has_value());
}

// Where 50 ohm does not reach, the default rule moves the line impedance a
// quarter beyond the edge, away from 50 ohm, and says so; the same 50 ohm
// given by the caller is refused with the reason.
TEST(DefaultRule, ChoosesAQuarterBeyondTheEdgeAndSaysSo) {
  struct Case {
    Impedance za, zb;
    double edge;  // worked by hand from Z0^2 Ga (Rb Ga - 1) = Ga |Zb|^2 - Rb
    bool reachesAbove;
  };
  const Case cases[] = {
      // conj(Za) = 1 - j100 needs a conductance of 1 / 10001 S from a 50 ohm
      // Zb: Z0^2 = 2500 (0.02 - Ga) / (Ga (1 - 50 Ga)), about 707 ohm.
      {{1, 100},
       {50, 0},
       std::sqrt(2500 * (0.02 - 1 / 10001.0) / (1 / 10001.0 * (1 - 50 / 10001.0))),
       true},
      // 0.1 ohm from 10 kohm: below sqrt(0.1 x 10000) = 31.6 ohm.
      {{0.1, 0}, {10000, 0}, std::sqrt(1000.0), false},
      {{1000, 0}, {10, 0}, 100, true},
  };
  for (const Case& c : cases) {
    const SingleStubDesign chosen = designSingleStub({c.za, c.zb, {}, {}});
    expectSolutionsPresentTheMatch(chosen);
    EXPECT_TRUE(chosen.lineImpedanceChosen) << c.za << " from " << c.zb;
    const double expected = c.reachesAbove ? c.edge * 1.25 : c.edge / 1.25;
    EXPECT_NEAR(chosen.lineImpedanceOhms / expected, 1, 1e-12) << c.za << " from " << c.zb;
    EXPECT_EQ(chosen.stubImpedanceOhms, 50);  // the stub reaches with any impedance

    const SingleStubDesign given = designSingleStub({c.za, c.zb, 50.0, {}});
    EXPECT_EQ(given.verdict, StubVerdict::outOfReach) << c.za << " from " << c.zb;
    EXPECT_TRUE(given.solutions.empty());
    EXPECT_EQ(given.lineImpedanceOhms, 50);
    EXPECT_FALSE(given.lineImpedanceChosen);
  }
}

TEST(SingleStub, RefusesEndsItIsNotDesignedFor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Impedance za;
    Impedance zb;
    StubVerdict verdict;
  };
  const Case cases[] = {
      {{50, 0}, {-5, 10}, StubVerdict::endNotPassive},
      // Both active: a lossless network could, this one is not designed to.
      {{-10, 5}, {-20, 0}, StubVerdict::endNotPassive},
      {{-10, 5}, {0, 7}, StubVerdict::endNotPassive},
      {{nan, 0}, {50, 0}, StubVerdict::endNotPassive},
      {{50, inf}, {50, 0}, StubVerdict::endNotPassive},
      {{50, 0}, {inf, 0}, StubVerdict::endNotPassive},
      {{0, 10}, {50, 0}, StubVerdict::endWithoutResistance},
      {{50, 0}, {0, 0}, StubVerdict::endWithoutResistance},
      // Two pure reactances, which a line alone turns into each other.
      {{0, 20}, {0, -10}, StubVerdict::endWithoutResistance},
      // The dead short and its mirror: Q 3e31.
      {{50, 0}, {1e-30, -30}, StubVerdict::endQTooHigh},
      {{1e-30, -30}, {50, 0}, StubVerdict::endQTooHigh},
      {{50, 0}, {0.01, 10.0001}, StubVerdict::endQTooHigh},
      {{0.01, -10.0001}, {50, 0}, StubVerdict::endQTooHigh},
  };
  for (const Case& c : cases) {
    const SingleStubDesign design = designSingleStub({c.za, c.zb, {}, {}});
    EXPECT_EQ(design.verdict, c.verdict) << c.za << " from " << c.zb;
    EXPECT_TRUE(design.solutions.empty());
  }
  // At the largest Q itself the network is still designed.
  for (const Impedance end : {Impedance{0.01, 10}, Impedance{0.01, -10}}) {
    EXPECT_EQ(designSingleStub({{50, 0}, end, {}, {}}).verdict, StubVerdict::designed) << end;
    EXPECT_EQ(designSingleStub({end, {50, 0}, {}, {}}).verdict, StubVerdict::designed) << end;
  }
  for (const auto& [line, stub] : {std::pair<double, double>{0, 50},
                                   {-50, 50},
                                   {inf, 50},
                                   {nan, 50},
                                   {50, 0},
                                   {50, -1},
                                   {50, inf}}) {
    const SingleStubDesign design = designSingleStub({50, {60, -80}, line, stub});
    EXPECT_EQ(design.verdict, StubVerdict::impedanceNotPositive) << line << ", " << stub;
    EXPECT_TRUE(design.solutions.empty());
  }
}

// A stub's length and its susceptance, both ends, both ways round: the
// length for a susceptance shows that susceptance. An open stub of no
// length shows nothing; a short one is a short circuit at the Za end.
TEST(StubNetwork, StubLengthsGiveTheirSusceptances) {
  for (StubEnd end : {StubEnd::open, StubEnd::shorted}) {
    for (double b : {0.0, 1e-6, -1e-6, 0.02, -0.02, 3.0, -3.0, 1e4, -1e4}) {
      const double l = stubLengthWavelengths(b, 75, end);
      EXPECT_GE(l, 0) << b;
      EXPECT_LT(l, 0.5) << b;
      const double shown = stubAdmittance({75, 2 * pi * l}, end).imag();
      EXPECT_NEAR(shown, b, 1e-12 * (1 + std::abs(b) * std::abs(b) * 75)) << b;
    }
  }
  EXPECT_EQ(stubLengthWavelengths(0, 50, StubEnd::open), 0);
  EXPECT_NEAR(stubLengthWavelengths(0, 50, StubEnd::shorted), 0.25, 1e-16);
  const Impedance line = inputImpedance({60, -80}, {50, 1});
  EXPECT_LT(std::abs(networkInputImpedance({60, -80}, {{50, 1}, {50, 0}, StubEnd::open}) - line),
            1e-15 * std::abs(line));
  EXPECT_EQ(networkInputImpedance({60, -80}, {{50, 1}, {50, 0}, StubEnd::shorted}),
            Impedance(0, 0));
}

// The whole plane (tests/support/impedance_plane.h). For each pair: the default (50 ohm, or the
// rule's choice where 50 ohm does not reach), 50 ohm given, just either side of the edge of reach,
// and a line and stub impedance drawn from 10 to 200 ohm.
TEST(SingleStub, PresentsConjZaOverASeededSweepOfThePlane) {
  std::mt19937_64 random(20);
  sweep::ImpedancePlane plane(random);
  std::vector<std::pair<Impedance, Impedance>> pairs;
  // The corners of the plane, each against each.
  const Impedance corners[] = {{0.1, 10000}, {0.1, -10000}, {10000, 10000}, {10000, -10000},
                               {0.1, 0},     {10000, 0},    {50, 0},        {0.1, 0.1}};
  for (Impedance za : corners) {
    for (Impedance zb : corners) pairs.push_back({za, zb});
  }
  while (pairs.size() < 20000) {
    const Impedance za = plane.impedance();
    pairs.push_back({za, plane.impedance()});
  }

  int outOfReachOf50 = 0;
  int qTooHigh = 0;
  const auto qAbove = [](Impedance z) { return std::abs(z.imag()) > maximumEndQ * z.real(); };
  for (const auto& [za, zb] : pairs) {
    const auto where = testing::Message() << "Za " << za << ", Zb " << zb;
    const SingleStubDesign design = designSingleStub({za, zb, {}, {}});
    // The plane reaches Q 1e5, beyond what the network is designed for.
    if (qAbove(za) || qAbove(zb)) {
      ++qTooHigh;
      EXPECT_EQ(design.verdict, StubVerdict::endQTooHigh) << where;
      EXPECT_EQ(designSingleStub({za, zb, 50.0, 75.0}).verdict, StubVerdict::endQTooHigh) << where;
      continue;
    }
    expectSolutionsPresentTheMatch(design);
    const bool reaches = !stubPositionsWavelengths(za, zb, 50).empty();
    const std::optional<ReachEdge> edge = reachEdge(za, zb);
    EXPECT_EQ(design.lineImpedanceChosen, !reaches) << where;
    const SingleStubDesign given = designSingleStub({za, zb, 50.0, {}});
    if (reaches) {
      EXPECT_EQ(design.lineImpedanceOhms, 50) << where;
      EXPECT_EQ(given.verdict, StubVerdict::designed) << where;
      ASSERT_EQ(given.solutions.size(), design.solutions.size()) << where;
      for (std::size_t i = 0; i < given.solutions.size(); ++i) {
        EXPECT_EQ(given.solutions[i].positionWavelengths, design.solutions[i].positionWavelengths);
        EXPECT_EQ(given.solutions[i].stubWavelengths, design.solutions[i].stubWavelengths);
      }
    } else {
      ++outOfReachOf50;
      EXPECT_EQ(given.verdict, StubVerdict::outOfReach) << where;
      ASSERT_TRUE(edge.has_value()) << where;
      // 50 ohm lies on the far side of the edge, and the rule's choice a
      // quarter beyond it on the near side.
      EXPECT_EQ(edge->reachesAbove, edge->impedanceOhms > 50) << where;
      EXPECT_EQ(design.lineImpedanceOhms, impedanceBeyondEdge(*edge)) << where;
    }
    if (edge) {
      // The edge of the closed form is where the position solve starts to fail.
      for (double factor : {1 + 1e-6, 1 / (1 + 1e-6)}) {
        const double z0 = edge->impedanceOhms * factor;
        const bool nearSide = (factor > 1) == edge->reachesAbove;
        const SingleStubDesign near = designSingleStub({za, zb, z0, {}});
        EXPECT_EQ(near.verdict, nearSide ? StubVerdict::designed : StubVerdict::outOfReach)
            << where << ", Z0 " << z0;
        if (nearSide) expectSolutionsPresentTheMatch(near);
      }
    }
    const double line = 10 + 190 * plane.unit();
    const double stub = 10 + 190 * plane.unit();
    const SingleStubDesign drawn = designSingleStub({za, zb, line, stub});
    const bool drawnReaches =
        !edge || (edge->reachesAbove ? line >= edge->impedanceOhms : line <= edge->impedanceOhms);
    // On the edge itself, within its rounding, either answer is right.
    const bool onEdge = edge && std::abs(line / edge->impedanceOhms - 1) < 1e-9;
    if (!onEdge && drawnReaches) expectSolutionsPresentTheMatch(drawn);
    if (!onEdge && !drawnReaches) {
      EXPECT_EQ(drawn.verdict, StubVerdict::outOfReach) << where << ", Z0 " << line;
    }
    EXPECT_EQ(drawn.lineImpedanceOhms, line);
    EXPECT_EQ(drawn.stubImpedanceOhms, stub);
  }
  // Both kinds are met in numbers, and the ends refused for their Q too.
  EXPECT_GT(outOfReachOf50, 2000);
  EXPECT_LT(outOfReachOf50, 18000);
  EXPECT_GT(qTooHigh, 100);
  EXPECT_LT(qTooHigh, 10000);
}

}  // namespace
}  // namespace msmatch::stub
