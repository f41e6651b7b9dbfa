// The transformer networks between complex ends: the lines that turn an end
// real, a seeded sweep of the plane in which every network, evaluated here
// from its elements with the textbook's line formula, presents conj(Za) (an
// even-N Chebyshev its ripple), the ends no network is designed for, and
// the layouts on a seeded sweep of boards under the board model.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "board/board.h"
#include "board/board_width.h"
#include "impedance_plane.h"
#include "line_theory/transmission_line.h"
#include "network/end_limits.h"
#include "network/evaluator.h"
#include "transformer/chain_polynomials.h"
#include "transformer/end_lines.h"
#include "transformer/transformer_network.h"
#include "transformer/transformer_on_board.h"

namespace msmatch::transformer {
namespace {

constexpr double pi = std::numbers::pi;
constexpr Impedance j{0, 1};

// Zin = Z0 (ZL + j Z0 tan t) / (Z0 + j ZL tan t), line by line from Zb, at
// the frequency ratio to the design frequency.
Impedance presented(const network::Network& cascade, double ratio = 1) {
  Impedance z = cascade.zb;
  for (const network::Element& line : cascade.elements) {
    EXPECT_EQ(line.kind, network::ElementKind::seriesLine);
    const double t = std::tan(line.electricalLengthRad * ratio);
    const double z0 = line.impedanceOhms;
    z = z0 * (z + j * z0 * t) / (z0 + j * z * t);
  }
  return z;
}

double reflection(const network::Network& cascade) {
  const Impedance z = presented(cascade);
  return std::abs(z - std::conj(cascade.za)) / std::abs(z + cascade.za);
}

// How far the presented impedance moves when one line's impedance or length
// moves by one step of its double. Near a pure reactance (Q near 1000 on a
// line of a fraction of an ohm, a standing wave ratio of 1e7 and more) one
// step is worth more than 1e-9 of |Za|: no network held in doubles presents
// conj(Za) more closely than that.
double stepSensitivity(const network::Network& cascade) {
  const Impedance before = presented(cascade);
  double largest = 0;
  for (std::size_t k = 0; k < cascade.elements.size(); ++k) {
    for (const bool length : {false, true}) {
      for (const double towards : {0.0, 1e300}) {
        network::Network moved = cascade;
        double& value =
            length ? moved.elements[k].electricalLengthRad : moved.elements[k].impedanceOhms;
        value = std::nextafter(value, towards);
        largest = std::fmax(largest, std::abs(presented(moved) - before));
      }
    }
  }
  return largest;
}

TEST(EndLine, TurnsAnEndToTheStandingWavesMaximumAndMinimum) {
  struct Case {
    Impedance end;
    double z0;
  };
  for (const Case& c : {Case{{10, 15}, 50}, Case{{10, -15}, 50}, Case{{200, 300}, 75},
                        Case{{0.5, -40}, 50}, Case{{1e4, 1e4}, 50}, Case{{20, 0}, 50}}) {
    const Impedance gamma = (c.end - c.z0) / (c.end + c.z0);
    const double s = (1 + std::abs(gamma)) / (1 - std::abs(gamma));
    for (const RealPoint point : {RealPoint::maximum, RealPoint::minimum}) {
      const EndLine line = endLine(c.end, c.z0, point);
      const auto where = testing::Message() << c.end << " on " << c.z0 << " ohm, "
                                            << (point == RealPoint::maximum ? "max" : "min");
      EXPECT_GE(line.electricalLengthRad, 0) << where;
      EXPECT_LT(line.electricalLengthRad, pi) << where;
      const double wanted = point == RealPoint::maximum ? c.z0 * s : c.z0 / s;
      EXPECT_NEAR(line.resistanceOhms, wanted, 1e-12 * wanted) << where;
      const Impedance turned = inputImpedance(c.end, {c.z0, line.electricalLengthRad});
      EXPECT_NEAR(turned.real(), wanted, 1e-9 * wanted) << where;
      EXPECT_NEAR(turned.imag(), 0, 1e-9 * wanted) << where;
    }
  }
}

TransformerKind kindOf(std::mt19937_64& random, sweep::ImpedancePlane& plane) {
  const int sections = 1 + static_cast<int>(random() % maximumSections);
  if (plane.unit() < 0.5) return {TransformerResponse::binomial, sections};
  // Ripples from 0.001 to 0.2 in reflection; one a ratio cannot have is
  // left out of that combination.
  return {TransformerResponse::chebyshev, sections, std::pow(10.0, -3 + 2.3 * plane.unit())};
}

// Every network of at least 20,000 requests over the plane, of every kind:
// conj(Za) at the design frequency within a relative 1e-9, or an even-N
// Chebyshev's ripple there within 1e-9; the end lines where the end is
// complex, none where it is real; the recommended one has the shortest end
// lines.
TEST(TransformerNetworks, PresentConjZaOverASeededSweepOfThePlane) {
  std::mt19937_64 random(30);
  sweep::ImpedancePlane plane(random);
  int networks = 0;
  int refusedRipples = 0;
  int beyondOneStep = 0;
  for (int request = 0; request < 20000; ++request) {
    Impedance za = plane.impedance();
    Impedance zb = plane.impedance();
    // A tenth of the pairs with a real end or two.
    if (request % 10 == 1) za = za.real();
    if (request % 10 == 2) zb = zb.real();
    if (request % 10 == 3) za = za.real(), zb = zb.real();
    const TransformerKind kind = kindOf(random, plane);
    const std::optional<double> system =
        request % 7 == 0 ? std::optional(10 + 190 * plane.unit()) : std::nullopt;
    const TransformerNetworks designed = designTransformerNetworks({za, zb, 3, kind, system});
    const auto where = testing::Message() << "Za " << za << ", Zb " << zb << ", N " << kind.sections
                                          << ", ripple " << kind.ripple;
    const auto qAbove = [](Impedance z) {
      return std::abs(z.imag()) > network::maximumEndQ * z.real();
    };
    if (qAbove(za) || qAbove(zb)) {
      EXPECT_EQ(designed.verdict, TransformerNetworkVerdict::endQTooHigh) << where;
      continue;
    }
    if (designed.verdict == TransformerNetworkVerdict::rippleNotBelowEnds) {
      ++refusedRipples;
      EXPECT_TRUE(designed.solutions.empty());
      continue;
    }
    ASSERT_EQ(designed.verdict, TransformerNetworkVerdict::designed) << where;
    const std::size_t combinations = (za.imag() == 0 ? 1 : 2) * (zb.imag() == 0 ? 1 : 2);
    EXPECT_LE(designed.solutions.size(), combinations) << where;
    if (kind.response == TransformerResponse::binomial) {
      EXPECT_EQ(designed.solutions.size(), combinations) << where;
    }
    ASSERT_LT(designed.recommended, designed.solutions.size()) << where;
    for (const TransformerSolution& solution : designed.solutions) {
      ++networks;
      const network::Network& cascade = solution.cascade;
      EXPECT_EQ(cascade.kind, responseWord(kind.response));
      EXPECT_EQ(solution.zaPoint.has_value(), za.imag() != 0) << where;
      EXPECT_EQ(solution.zbPoint.has_value(), zb.imag() != 0) << where;
      const std::size_t lines = static_cast<std::size_t>(kind.sections) + (za.imag() == 0 ? 0 : 1) +
                                (zb.imag() == 0 ? 0 : 1);
      EXPECT_EQ(cascade.elements.size(), lines) << where;
      EXPECT_GE(solution.endLinesRad, designed.solutions[designed.recommended].endLinesRad)
          << where;
      const double tolerance = std::fmax(1e-9 * std::abs(za), 4 * stepSensitivity(cascade));
      if (tolerance > 1e-9 * std::abs(za)) ++beyondOneStep;
      if (kind.response == TransformerResponse::chebyshev && kind.sections % 2 == 0) {
        // The reflection moves by |dZ| / |Zin + Za| at most, and its
        // magnitude by no more.
        EXPECT_NEAR(reflection(cascade), kind.ripple,
                    std::fmax(1e-9 * kind.ripple, tolerance / std::abs(presented(cascade) + za)))
            << where;
      } else {
        EXPECT_LT(std::abs(presented(cascade) - std::conj(za)), tolerance) << where;
      }
    }
  }
  // Most requests are designed; some ripples are beyond their ratio.
  EXPECT_GT(networks, 20000);
  EXPECT_GT(refusedRipples, 0);
  // The networks held only to their steps are the rare extremes of the plane.
  EXPECT_LT(beyondOneStep, networks / 100);
}

TEST(TransformerNetworks, RefusesEndsTheyAreNotDesignedFor) {
  struct Case {
    Impedance za;
    Impedance zb;
    TransformerNetworkVerdict verdict;
  };
  const double inf = INFINITY;
  const TransformerKind binomial{TransformerResponse::binomial, 3};
  for (const Case& c : {Case{{-50, 0}, {10, 5}, TransformerNetworkVerdict::endNotPassive},
                        Case{{50, 0}, {10, inf}, TransformerNetworkVerdict::endNotPassive},
                        Case{{50, 0}, {0, 30}, TransformerNetworkVerdict::endWithoutResistance},
                        Case{{0.01, 20}, {50, 0}, TransformerNetworkVerdict::endQTooHigh},
                        Case{{50, 0}, {50, 0}, TransformerNetworkVerdict::designed}}) {
    const TransformerNetworks designed =
        designTransformerNetworks({c.za, c.zb, 2, binomial, std::nullopt});
    EXPECT_EQ(designed.verdict, c.verdict) << c.za << " " << c.zb;
    EXPECT_EQ(designed.solutions.empty(), c.verdict != TransformerNetworkVerdict::designed);
  }
  EXPECT_EQ(designTransformerNetworks({{50, 10}, {10, 5}, 2, binomial, 0.0}).verdict,
            TransformerNetworkVerdict::impedanceNotPositive);
  // A real Za is the system impedance itself: one given is not used.
  EXPECT_EQ(designTransformerNetworks({{50, 0}, {10, 5}, 2, binomial, 0.0}).verdict,
            TransformerNetworkVerdict::designed);
  // 50 to 100 ohm has a mismatch of 1/3, which no ripple of 0.4 is below.
  EXPECT_EQ(designTransformerNetworks(
                {{50, 0}, {100, 0}, 2, {TransformerResponse::chebyshev, 3, 0.4}, std::nullopt})
                .verdict,
            TransformerNetworkVerdict::rippleNotBelowEnds);
}

// The textbook FET's input, 10 + j15 ohm from 50 ohm at 4 GHz: the line at
// Zb turns it to 50 S or 50 / S, and the shorter line, to the maximum, is
// recommended; the transformer after it has the middle section of their
// geometric mean.
TEST(TransformerNetworks, TurnAComplexZbRealAndRecommendTheShorterLine) {
  const TransformerNetworks designed = designTransformerNetworks(
      {{50, 0}, {10, 15}, 4, {TransformerResponse::binomial, 3}, std::nullopt});
  ASSERT_EQ(designed.solutions.size(), 2u);
  const TransformerSolution& maximum = designed.solutions[0];
  const TransformerSolution& minimum = designed.solutions[1];
  EXPECT_EQ(maximum.zbPoint, RealPoint::maximum);
  EXPECT_EQ(minimum.zbPoint, RealPoint::minimum);
  EXPECT_FALSE(maximum.zaPoint.has_value());
  // The two points are a quarter wave apart; here the maximum comes first.
  EXPECT_NEAR(minimum.endLinesRad - maximum.endLinesRad, pi / 2, 1e-12);
  EXPECT_EQ(designed.recommended, 0u);
  const Impedance gamma = (Impedance{10, 15} - 50.0) / (Impedance{10, 15} + 50.0);
  const double s = (1 + std::abs(gamma)) / (1 - std::abs(gamma));
  // From the Zb end: the line of 50 ohm, then the sections from Zb's side.
  for (const TransformerSolution* solution : {&maximum, &minimum}) {
    const std::vector<network::Element>& e = solution->cascade.elements;
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].impedanceOhms, 50);
    const double turned = solution == &maximum ? 50 * s : 50 / s;
    EXPECT_NEAR(e[2].impedanceOhms, std::sqrt(50 * turned), 1e-9);
    for (std::size_t k = 1; k < 4; ++k) EXPECT_DOUBLE_EQ(e[k].electricalLengthRad, pi / 2);
  }
}

// Boards, frequencies and pairs of a seeded sweep: every network whose
// strips can all be drawn returns at least 40 dB at the design frequency
// on the board model where the ideal network is exact, with f0 inside its
// band; between real ends a Chebyshev band's largest reflection is the
// ripple, ideal. (On the board the strips' dispersion moves it: see the
// air board below.)
TEST(TransformerOnBoard, EveryLayoutReturnsFortyDecibelsOverASeededSweep) {
  std::mt19937_64 random(31);
  sweep::ImpedancePlane plane(random);
  int laidOut = 0;
  int solutions = 0;
  int rippleBands = 0;
  for (int request = 0; request < 600; ++request) {
    const double height = 0.005 + 0.12 * plane.unit();
    const board::Board board{1 + 12 * plane.unit(), height, 0.1 * height * plane.unit()};
    const double f0 = 0.5 * std::pow(40.0, plane.unit());
    // Ends a board makes: 5 to 200 ohm, reactances within 100 ohm; in a
    // third of the requests both real.
    const bool real = request % 3 == 0;
    const Impedance za{5 * std::pow(40.0, plane.unit()), real ? 0 : -100 + 200 * plane.unit()};
    const Impedance zb{5 * std::pow(40.0, plane.unit()), real ? 0 : -100 + 200 * plane.unit()};
    const TransformerKind kind = kindOf(random, plane);
    const TransformerNetworks designed =
        designTransformerNetworks({za, zb, f0, kind, std::nullopt});
    for (const TransformerSolution& solution : designed.solutions) {
      ++solutions;
      const TransformerOnBoard laid = transformerOnBoard(solution, board);
      ASSERT_EQ(laid.strips.size(), laid.cascade.elements.size());
      if (!laid.check) continue;
      ++laidOut;
      const auto where = testing::Message()
                         << "Za " << za << ", Zb " << zb << ", N " << kind.sections << ", ripple "
                         << kind.ripple << ", er " << board.dielectricConstant << ", h "
                         << board.heightIn << ", t " << board.conductorIn << ", " << f0 << " GHz";
      const bool exact = kind.response == TransformerResponse::binomial || kind.sections % 2 == 1;
      if (exact) {
        EXPECT_GE(laid.check->check.returnLossDb, 40) << where;
      } else {
        EXPECT_NEAR(laid.check->check.reflection, kind.ripple, 0.01 * kind.ripple) << where;
      }
      if (laid.check->check.reflection <= 0.2) {
        ASSERT_TRUE(laid.check->check.band.has_value()) << where;
        EXPECT_LT(laid.check->check.band->lowGhz, f0) << where;
        EXPECT_GT(laid.check->check.band->highGhz, f0) << where;
      }
      EXPECT_EQ(laid.bandRipple.has_value(), solution.band.has_value()) << where;
      // The ripple is the transformer's between its real ends: with an end
      // line the whole network's band is narrower.
      if (laid.bandRipple && real) {
        ++rippleBands;
        const double ideal =
            largestReflection(network::Evaluator::ideal(solution.cascade), *solution.band);
        EXPECT_NEAR(ideal, kind.ripple, 0.02 * kind.ripple) << where;
      }
    }
  }
  EXPECT_GT(laidOut, solutions / 2);
  EXPECT_GT(rippleBands, 50);
}

// On an air board (no dispersion) the layout is the ideal network: its
// Chebyshev band's largest reflection is the ripple and its VSWR 1.5 band
// the ideal one; on a substrate of er 9.8 the dispersion moves both.
TEST(TransformerOnBoard, KeepsTheRippleWhereTheBoardHasNoDispersion) {
  const TransformerNetworks designed = designTransformerNetworks(
      {{50, 0}, {100, 0}, 4, {TransformerResponse::chebyshev, 3, 0.05}, std::nullopt});
  ASSERT_EQ(designed.solutions.size(), 1u);
  const TransformerSolution& solution = designed.solutions[0];
  const TransformerOnBoard air = transformerOnBoard(solution, {1, 0.031, 0.0014});
  const TransformerOnBoard substrate = transformerOnBoard(solution, {9.8, 0.031, 0.0014});
  ASSERT_TRUE(air.check && substrate.check && air.bandRipple && substrate.bandRipple);
  const double ideal =
      largestReflection(network::Evaluator::ideal(solution.cascade), *solution.band);
  EXPECT_NEAR(ideal, 0.05, 1e-3);
  EXPECT_NEAR(*air.bandRipple, ideal, 1e-9);
  EXPECT_GT(std::abs(*substrate.bandRipple - ideal), 1e-3);
  const network::NetworkCheck idealCheck =
      network::checkNetwork(network::Evaluator::ideal(solution.cascade), transformerBandSearch);
  ASSERT_TRUE(idealCheck.check.band && air.check->check.band);
  EXPECT_NEAR(air.check->check.band->lowGhz, idealCheck.check.band->lowGhz, 2 * 1e-6 * 4);
  EXPECT_NEAR(air.check->check.band->highGhz, idealCheck.check.band->highGhz, 2 * 1e-6 * 4);
  // The air board's strips are the ideal lines: a quarter wave of free
  // space, 0.7378 in at 4 GHz.
  for (const network::Element& element : air.cascade.elements) {
    EXPECT_NEAR(element.strip->lengthIn, 299792458.0 / 4e9 / 0.0254 / 4, 1e-9);
  }
}

}  // namespace
}  // namespace msmatch::transformer
